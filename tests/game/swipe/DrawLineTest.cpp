// The swipe: selection, undo, segments, sounds and the free end per the table of states, presses
// outside the wheel, the input switch, and a swipe left over when the play screen closes.
#include <glm/geometric.hpp>

#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"
#include "game/audio/VibratorManager.h"
#include "platform/java/Bridge.h"

#include "tests/game/wheel/WheelTestSupport.h"

namespace game::wheeltest {
namespace {

using E = MyEventType;

// Drives whole swipes through Press, Move and Release and compares what they leave in the word,
// the selected letters, the line segments and the sounds. Each selected letter owns one segment:
// it ends at the next letter once there is one, and until then its end is free to follow the
// finger.
class DrawLineTest : public PlayPiecesTest {
 protected:
  // Checks the word, the selection, the segment count and the sounds since the last look.
  void Expect(const std::string& word, size_t segments, const Strings& sounds) {
    // The word's length in bytes stands for the number of selected letters, which holds because
    // the tests use single ASCII letters. Looking at the sounds also uses them up, so a bare
    // Sounds() call in a test drops the earlier ones before the step of interest.
    EXPECT_EQ(words->spellingWord, word);
    EXPECT_EQ(words->smallCircles.size(), word.size());
    EXPECT_EQ(drawLine->lineRenderers.size(), segments);
    EXPECT_EQ(Sounds(), sounds);
  }
  engine::LineRenderer& Segment(size_t i) { return *drawLine->lineRenderers.at(i).Get(); }
  Vector3 WorldOf(const std::string& letter) { return LetterButton(letter).transform().position(); }
  // The depth is set to 0 because the segment points compared with it lie in that plane.
  Vector3 WorldAt(Vector2 screen) {
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
  }
  static bool Near(Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-3f; }
};

TEST_F(DrawLineTest, ThreeLettersSelectedInTurnEndInAPointSegmentAndAreCheckedAtTheRelease) {
  level->wordInfos = {{0, 0, "ABC", "H", false}};
  Play("ABC");
  Press(At("A"));
  Expect("A", 1, {"select1"});
  EXPECT_TRUE(drawLine->haveLine());
  EXPECT_EQ(LetterButton("A").disc()->color, kThemeColor);
  EXPECT_EQ(Segment(0).startColor, kThemeColor);

  Move(kAway);
  EXPECT_TRUE(Near(Segment(0).GetPosition(1), WorldAt(kAway))) << "the free end follows the finger";
  Move(At("B"));
  Expect("AB", 2, {"select2"});
  EXPECT_TRUE(Near(Segment(0).GetPosition(0), WorldOf("A")));
  EXPECT_TRUE(Near(Segment(0).GetPosition(1), WorldOf("B")));
  Move(At("C"));
  Expect("ABC", 3, {"select3"});
  EXPECT_TRUE(Near(Segment(2).GetPosition(0), WorldOf("C")));
  EXPECT_TRUE(Near(Segment(2).GetPosition(1), WorldOf("C"))) << "the last segment is a point";
  Move(kAway);
  // There is no letter left to reach, so the last segment stays a point on C instead of following
  // the finger.
  EXPECT_TRUE(Near(Segment(2).GetPosition(1), WorldOf("C"))) << "with every letter selected the end stays";

  Release();
  EXPECT_TRUE(level->wordInfos[0].isShowed) << "the release checked ABC";
  Expect("", 0, {});
  EXPECT_FALSE(drawLine->haveLine());
  EXPECT_EQ(drawLine->gameObject().childCount(), 0) << "every segment object is gone";
  EXPECT_EQ(LetterButton("A").disc()->color, engine::Color::Clear()) << "the check gives the plain look back";
}

TEST_F(DrawLineTest, TheFreeEndGoesToTheWorldOriginWhenNothingOnDefaultIsUnderTheFinger) {
  Play("ABC");
  Press(At("A"));
  Move(kAway);
  ASSERT_TRUE(Near(Segment(0).GetPosition(1), WorldAt(kAway)));
  // Away from the letters the swipe area is what lies under the finger. With it inactive nothing
  // is hit, and the free end falls back to (0, 0, 0).
  engine::Object::Find("SwipeArea")->SetActive(false);
  Move(kAway + Vector2(-40, 0));
  EXPECT_TRUE(Near(Segment(0).GetPosition(1), Vector3(0, 0, 0)));
}

// Each letter that joins the swipe plays one MediumImpact (40 ms); taking one back plays none.
TEST_F(DrawLineTest, EachSelectedLetterPlaysAMediumImpact) {
  platform::java::Bridge bridge(platform::java::Recording::On);
  engine::SystemInfo::SetOperatingSystem("Android OS 7.1.2 / API-25 (N2G47H/4128379)");  // plain vibrations
  engine::Object::Create("VibratorManager").AddComponent<VibratorManager>();
  auto played = [&bridge] { return bridge.recorder().Calls("android.os.Vibrator", "vibrate"); };
  Play("ABC");
  Press(At("A"));
  Move(At("B"));
  Move(At("C"));
  ASSERT_EQ(played().size(), 3u);
  for (const auto& call : played()) EXPECT_EQ(call.args.at(0).AsLong(), 40);
  Move(At("B"));
  EXPECT_EQ(played().size(), 3u) << "an undo plays none";
}

TEST_F(DrawLineTest, MovingBackOntoTheLetterBeforeTheLastTakesTheLastBack) {
  Play("ABC");
  Press(At("A"));
  Move(At("B"));
  Sounds();
  Move(At("A"));
  // A select sound carries the word length after the letter joins, a deselect sound the length
  // before it goes: AB back to A plays deselect2, ABC back to AB plays deselect3.
  Expect("A", 1, {"deselect2"});
  EXPECT_EQ(LetterButton("B").disc()->color, engine::Color::Clear());
  EXPECT_EQ(drawLine->gameObject().childCount(), 1);
  Move(kAway);
  EXPECT_TRUE(Near(Segment(0).GetPosition(1), WorldAt(kAway))) << "A's segment follows the finger again";
}

TEST_F(DrawLineTest, OnlyTheLetterBeforeTheLastUndoes) {
  Play("ABC");
  Press(At("A"));
  Move(At("B"));
  Move(At("C"));
  Sounds();
  // In ABC the letter before the last is B. A is already selected, so it is neither added again
  // nor taken as an undo.
  Move(At("A"));
  {
    SCOPED_TRACE("A is not the second-to-last letter");
    Expect("ABC", 3, {});
  }
  Move(At("B"));
  Expect("AB", 2, {"deselect3"});
}

TEST_F(DrawLineTest, AReleaseWithoutMovingChecksTheFirstLetter) {
  level->otherWord = {"A"};
  Play("ABC");
  Press(At("A"));
  Release();
  Expect("", 0, {"select1"});
}

TEST_F(DrawLineTest, APressOutsideTheWheelStartsASwipeThatMayReachALetter) {
  Play("ABC");
  Press(kAway);
  Expect("", 0, {});
  // A swipe has begun, but the line exists only from the first letter on.
  EXPECT_FALSE(drawLine->haveLine());
  Move(At("B"));
  Expect("B", 1, {"select1"});
  Release();
  Expect("", 0, {});
}

TEST_F(DrawLineTest, APressAndReleaseOutsideTheWheelChecksTheEmptyWordSilently) {
  level->otherWord = {""};  // an empty bonus item must not turn an empty release into a bonus word
  Play("ABC");
  Press(kAway);
  Release();
  Expect("", 0, {});
}

TEST_F(DrawLineTest, GoingBackAndForthOverTheOnlySelectedLetterChangesNothing) {
  Play("ABC");
  Press(At("A"));
  Sounds();
  // With one letter selected there is none before it to go back to, so returning to A must neither
  // undo it nor select it twice.
  for (int i = 0; i < 3; ++i) {
    Move(kAway);
    Move(At("A"));
  }
  Expect("A", 1, {});
}

TEST_F(DrawLineTest, TheShuffleButtonHidesOverALetterAndShowsAgainOnlyAtTheRelease) {
  Play("ABC");
  Press(At("A"));
  EXPECT_FALSE(shuffleObject->activeSelf());
  Move(kAway);
  EXPECT_FALSE(shuffleObject->activeSelf()) << "not when the finger leaves the letter";
  Release();
  EXPECT_TRUE(shuffleObject->activeSelf());
}

TEST_F(DrawLineTest, TheFirstLetterIsCaughtWideTheNextOnesNarrow) {
  Play("ABC");
  SmallCircle& a = LetterButton("A");
  SmallCircle& b = LetterButton("B");
  // Half a unit from A's centre: inside radius 0.6 of the letter's units, outside 0.4.
  const float worldRadius = a.touchCollider()->worldRadius() / a.touchCollider()->radius();
  const Vector3 nearA = a.transform().position() + Vector3(0.5f * worldRadius, 0, 0);
  Press(ScreenOf(nearA));
  Expect("A", 1, {"select1"});
  EXPECT_FLOAT_EQ(b.touchCollider()->radius(), 0.4f);
  // Out of the wheel past A, round to past B, then in towards B: the way stays clear of B.
  const Vector3 centre = circle->transform().position();
  const auto outward = [&](SmallCircle& letter) { return glm::normalize(letter.transform().position() - centre); };
  Move(ScreenOf(a.transform().position() + outward(a) * (3 * worldRadius)));
  Move(ScreenOf(b.transform().position() + outward(b) * (3 * worldRadius)));
  Move(ScreenOf(b.transform().position() + outward(b) * (0.5f * worldRadius)));
  {
    SCOPED_TRACE("outside B's narrow radius");
    Expect("A", 1, {});
  }
  Release();
  EXPECT_FLOAT_EQ(b.touchCollider()->radius(), 0.4f) << "narrow until the next press";
}

// A quick drag stops on no letter in any frame: what the pointer passed over between two frames
// counts, in order, with the undo and never-twice rules. Frames are split by "|", each with the
// events injected before it: "pX" press, "mX" move, "r" / "rX" release; X is a letter's centre, or
// "A<B" / "A>B" a point off letter A on the line through A towards B, before A or past it.
TEST_F(DrawLineTest, LettersPassedOverBetweenTwoFramesCountInOrder) {
  struct Case {
    const char* name;
    const char* frames;
    const char* checked;
    Strings sounds;
  } cases[] = {
      {"one position a frame, none on a letter", "pA<B | mA>B | mB<C | mB>C | mC>B | mC<B | r", "ABC",
       {"select1", "select2", "select3"}},
      {"the press and the whole drag in one frame", "pA<B mA>B mB<C mB>C mC>B mC<B | r", "ABC",
       {"select1", "select2", "select3"}},
      {"the way to the release in the release frame", "pA | mB<C mB>C rB>C", "AB", {"select1", "select2"}},
      {"back over the letter before the last", "pA | mB | mC | mB<C | r", "AB",
       {"select1", "select2", "select3", "deselect3"}},
  };
  const auto point = [&](const std::string& spec) {
    const Vector2 at = At(spec.substr(0, 1));
    if (spec.size() < 3) return at;
    const Vector2 way = At(spec.substr(2, 1)) - at;
    return at + way * (spec[1] == '>' ? 0.3f : -0.3f);
  };
  const auto onLetter = [&](Vector2 screen) {
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    return static_cast<bool>(engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y},
                                                        DrawLine::kRayLength, engine::LayerMask::GetMask("SmallCircle")));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level->wordInfos = {{0, 0, c.checked, "H", false}};
    circle->gameObject().SetActive(false);  // the last case's letters go, as at a level's end
    circle->gameObject().SetActive(true);
    Play("ABC");
    std::istringstream events(c.frames);
    for (std::string event; events >> event;) {
      if (event == "|") {
        Frames(1);
        continue;
      }
      const std::string where = event.substr(1);
      if (where.size() == 3) {
        ASSERT_FALSE(onLetter(point(where))) << where << " lies on a letter";
      }
      if (event[0] == 'p') engine::Input::InjectPointerDown(point(where));
      if (event[0] == 'm') engine::Input::InjectPointerMove(point(where));
      if (event[0] == 'r' && where.empty()) engine::Input::InjectPointerUp();
      if (event[0] == 'r' && !where.empty()) engine::Input::InjectPointerUp(point(where));
    }
    Frames(1);
    EXPECT_TRUE(level->wordInfos[0].isShowed) << "the release checked " << c.checked;
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(drawLine->lineRenderers.size(), 0u);
    Seconds(2);  // the found word's flight
  }
}

TEST_F(DrawLineTest, InputSwitchedOffMidSwipeFreezesItUntilTheNextReleaseSeen) {
  Play("ABC");
  Press(At("A"));
  Move(At("B"));
  // With input off the release goes unseen, so the word AB and its two segments stay as they are.
  drawLine->TouchSwitch(false);
  Release();
  Sounds();
  {
    SCOPED_TRACE("the release was not seen");
    Expect("AB", 2, {});
  }
  drawLine->TouchSwitch(true);
  // The unfinished swipe is still open, so this press adds C as its third letter instead of
  // starting a new word.
  Press(At("C"));
  {
    SCOPED_TRACE("the next press goes on with the same swipe");
    Expect("ABC", 3, {"select3"});
  }
  Release();
  Expect("", 0, {});
}

TEST_F(DrawLineTest, ASwipeFrozenWhenThePlayScreenClosesDoesNotCarryIntoTheNextLevel) {
  level->wordInfos = {{0, 0, "AB", "H", false}};
  Play("ABC");
  Press(At("A"));
  Move(At("B"));
  drawLine->TouchSwitch(false);  // the last word's flight switches input off...
  Release();
  // Deactivating the objects must drop the frozen swipe without checking it. Otherwise X would
  // join the old letters as the third one in the next level.
  drawLine->gameObject().SetActive(false);  // ...and the play screen closes
  circle->gameObject().SetActive(false);
  EXPECT_EQ(words->spellingWord, "");
  EXPECT_TRUE(words->smallCircles.empty());

  drawLine->gameObject().SetActive(true);
  circle->gameObject().SetActive(true);
  Play("XYZ");
  Sounds();
  Press(At("X"));
  Expect("X", 1, {"select1"});
  Release();
  // The level still lists AB, so a leftover word checked at this release would have marked it as
  // shown.
  EXPECT_FALSE(level->wordInfos[0].isShowed) << "the old AB was never checked";
}

TEST_F(DrawLineTest, InitDropsAnUnfinishedSwipe) {
  Play("ABC");
  Press(At("A"));
  Move(At("B"));
  Sounds();
  // Init ends the swipe without a sound, gives the letters their plain look back and shows the
  // shuffle button again, although no release came.
  drawLine->Init();
  Expect("", 0, {});
  EXPECT_FALSE(drawLine->haveLine());
  EXPECT_EQ(LetterButton("A").disc()->color, engine::Color::Clear());
  EXPECT_TRUE(shuffleObject->activeSelf());
}

TEST_F(DrawLineTest, SwitchingTheComponentOffKeepsTheSwipe) {
  Play("ABC");
  Press(At("A"));
  // Only the component is disabled here, while the object stays active. Deactivating the object is
  // what drops a swipe, so a pause must not go that way.
  drawLine->SetEnabled(false);  // the pause page switches the component alone off
  drawLine->SetEnabled(true);
  Expect("A", 1, {"select1"});
}

TEST_F(DrawLineTest, TouchSwitchWritesItsDevelopmentLine) {
  // The development flag outlives this test, so its old value is put back at the end. The checks
  // between are EXPECTs, which do not return early and skip that.
  const bool saved = engine::Log::DevelopmentEnabled();
  engine::Log::SetDevelopment(true);
  engine::LogCapture log;
  drawLine->TouchSwitch(false);
  drawLine->TouchSwitch(true);
  EXPECT_TRUE(log.Contains("是否禁用：False"));
  EXPECT_TRUE(log.Contains("是否禁用：True"));
  engine::Log::SetDevelopment(saved);
}

}  // namespace
}  // namespace game::wheeltest
