// The letter wheel: buttons, slots, the single-cycle shuffle, glides, pop-in, looks, the ring
// pulse, touch radius and collider events, and the wheel's close.
#include <cmath>
#include <set>

#include "tests/game/wheel/WheelTestSupport.h"

namespace game::wheeltest {
namespace {

using E = MyEventType;

// Exercises the letter wheel on the shared play screen fixture, with positions compared component
// by component within a tolerance. Two lists on the wheel run in parallel: the button at index i
// of smallCircle belongs at position i of smallCirclePosition, and a shuffle reorders the first
// while the second stays. Tests that need a settled wheel start with Play, which builds it and
// waits out the pop-in; those that look at a fresh wheel set the level's letters and call Init
// themselves.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
         std::fabs(a.z - b.z) <= tolerance;
}

using WheelTest = PlayPiecesTest;

TEST_F(WheelTest, ABCDMakesFourNamedButtonsOnTopRightBottomLeft) {
  level->x = "ABCD";
  circle->Init();
  engine::Object& wheel = circle->gameObject();
  ASSERT_EQ(wheel.childCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    engine::Object& button = wheel.GetChild(i);
    const std::string letter(1, static_cast<char>('A' + i));
    // The name and the child order keep the order of creation, whatever slot the shuffle then
    // gives the button.
    EXPECT_EQ(button.name(), "SmallCircle" + std::to_string(i));
    EXPECT_EQ(button.layer(), engine::Layers::SmallCircle);
    EXPECT_EQ(button.GetComponent<SmallCircle>()->myLetter, letter);
    ASSERT_NE(button.FindChild(letter), nullptr) << "the text object is named after its letter";
    EXPECT_EQ(button.FindChild(letter)->GetComponent<engine::TextMesh>()->text, letter);
  }
  EXPECT_EQ(circle->words, "ABCD");
  ASSERT_EQ(circle->smallCirclePosition.size(), 4u);
  const float r = kRadius;
  // Slots run clockwise from the top, a quarter turn apart for four letters.
  EXPECT_TRUE(Near(circle->smallCirclePosition[0], {0, r, -0.01f}));
  EXPECT_TRUE(Near(circle->smallCirclePosition[1], {r, 0, -0.01f}));
  EXPECT_TRUE(Near(circle->smallCirclePosition[2], {0, -r, -0.01f}));
  EXPECT_TRUE(Near(circle->smallCirclePosition[3], {-r, 0, -0.01f}));
}

TEST_F(WheelTest, AfterInitNoLetterStandsInItsFirstSlot) {
  // The shuffle is random, so one round proves little: a plain random order of five letters leaves
  // none in place in 44 of 120 cases, but hardly ever 20 times running.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // Switching the wheel off destroys its letters and empties both lists, so every round builds
    // from nothing.
    circle->gameObject().SetActive(false);
    circle->gameObject().SetActive(true);
    level->x = "ABCDE";
    circle->Init();
    for (int i = 0; i < 5; ++i) {
      engine::Object& button = circle->gameObject().GetChild(i);  // SmallCircle<i>, first put in slot i
      EXPECT_FALSE(Near(button.transform().localPosition(), circle->smallCirclePosition[i]));
      EXPECT_NE(circle->smallCircle[i].Get(), &button);
    }
  }
}

TEST_F(WheelTest, EveryShuffleMovesEveryLetterToAnotherSlot) {
  // Two letters are the tightest case, as swapping them is the only order that moves both.
  for (const char* letters : {"AB", "ABC", "ABCDE", "ABCDEFG"}) {
    SCOPED_TRACE(letters);
    circle->gameObject().SetActive(false);
    circle->gameObject().SetActive(true);
    Play(letters);
    for (int round = 0; round < 30; ++round) {
      // Slots() sorts by letter, so entry i is the same letter before and after. That holds only
      // while no letter repeats, as in these lists.
      const auto before = Slots();
      // Without a glide the buttons stand in their new slots at once, so positions are checked
      // with no frame in between.
      circle->RandomSortSmallCircle(false);
      const auto after = Slots();
      ASSERT_EQ(after.size(), before.size()) << "every button stays on the wheel once";
      for (size_t i = 0; i < before.size(); ++i)
        ASSERT_NE(before[i].second, after[i].second) << before[i].first;
      for (size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(
            Near(circle->smallCircle[static_cast<size_t>(after[i].second)]->transform().localPosition(),
                 circle->smallCirclePosition[static_cast<size_t>(after[i].second)]));
    }
  }
}

TEST_F(WheelTest, AOneLetterWheelHasNothingToShuffle) {
  Play("A");
  // With a single slot there is nowhere else to go, so even a shuffle with a glide must leave the
  // button in place.
  circle->RandomSortSmallCircle(true);
  Seconds(0.3f);
  EXPECT_TRUE(Near(circle->smallCircle[0]->transform().localPosition(), circle->smallCirclePosition[0]));
}

TEST_F(WheelTest, TheWheelPopsInAndRestsAtTwoPointEight) {
  level->x = "ABC";
  circle->Init();
  EXPECT_FLOAT_EQ(circle->transform().localScale().x, 2);
  // The pop overshoots: 2 at the start, about 3 at 0.2 s, then back to the rest scale by 0.4 s.
  Seconds(0.2f);
  EXPECT_NEAR(circle->transform().localScale().x, 3, 0.05f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(circle->transform().localScale().x, 2.8f);
  EXPECT_FLOAT_EQ(circle->transform().localScale().z, 2.8f);
}

TEST_F(WheelTest, SelectingALetterDuringAGlideStopsItWhereItIs) {
  Play("ABCD");
  circle->RandomSortSmallCircle(true);
  // Five frames are about 0.08 s, so the letters are still between slots when one is selected.
  Frames(5);
  SmallCircle& stopped = LetterButton("A");
  const Vector3 where = stopped.transform().localPosition();
  stopped.ShowRing();
  Seconds(0.3f);
  EXPECT_TRUE(Near(stopped.transform().localPosition(), where));
  for (size_t i = 0; i < circle->smallCircle.size(); ++i) {
    // The stopped letter is left out, since it rests between slots; the others must still finish
    // their glide.
    if (circle->smallCircle[i].Get() == &stopped.gameObject()) continue;
    EXPECT_TRUE(Near(circle->smallCircle[i]->transform().localPosition(), circle->smallCirclePosition[i]));
  }
}

TEST_F(WheelTest, PlainAndSelectedLooks) {
  Play("AB");
  SmallCircle& a = LetterButton("A");
  EXPECT_EQ(a.text()->color, engine::Color::Black()) << "the template shows the plain look";
  EXPECT_EQ(a.disc()->color, engine::Color::Clear());
  a.ChangeColor(true);
  EXPECT_EQ(a.text()->color, engine::Color::White());
  EXPECT_EQ(a.disc()->color, kThemeColor);
  a.ChangeColor(false);
  EXPECT_EQ(a.text()->color, engine::Color::Black());
  EXPECT_EQ(a.disc()->color, engine::Color(0, 0, 0, 0));
}

TEST_F(WheelTest, TheRingPulsesInTheThemeColourAndHides) {
  Play("AB");
  SmallCircle& a = LetterButton("A");
  // The theme changed after the letters were made: the ring takes the colour of now.
  const engine::Color now{0.1f, 0.6f, 0.4f, 1};
  // The ring must read the theme when it is shown; a colour kept from the letter's creation would
  // still be kThemeColor.
  theme->color = now;
  a.ShowRing();
  auto* ringSprite = a.ring->GetComponent<engine::SpriteRenderer>();
  EXPECT_TRUE(a.ring->activeSelf());
  EXPECT_EQ(ringSprite->color, now);
  EXPECT_FLOAT_EQ(a.ring->transform().localScale().x, 0.21f);
  EXPECT_FLOAT_EQ(a.ring->transform().localScale().z, 1);
  Seconds(0.15f);
  EXPECT_GT(a.ring->transform().localScale().x, 0.21f);
  EXPECT_LT(ringSprite->color.a, 1);
  // 0.35 s in all, past the pulse's 0.3 s. The ring is switched off but keeps its last scale and a
  // tenth of its alpha, so the next ShowRing has to set both afresh.
  Seconds(0.2f);
  EXPECT_FALSE(a.ring->activeSelf());
  EXPECT_FLOAT_EQ(a.ring->transform().localScale().x, 0.26f);
  EXPECT_NEAR(ringSprite->color.a, 0.1f, 1e-4);
}

TEST_F(WheelTest, ARingStartedAgainIsNotHiddenByTheEarlierPulse) {
  Play("AB");
  SmallCircle& a = LetterButton("A");
  a.ShowRing();
  Seconds(0.2f);
  // The first pulse would end at 0.3 s and this one ends at 0.5 s. The look at 0.4 s lies between
  // them, so a hide left over from the first pulse would be caught.
  a.ShowRing();
  Seconds(0.2f);
  EXPECT_TRUE(a.ring->activeSelf()) << "the second pulse has 0.1 s to go";
  Seconds(0.15f);
  EXPECT_FALSE(a.ring->activeSelf());
}

TEST_F(WheelTest, TouchRadiusAndColliderFollowTheirEvents) {
  Play("ABC");
  // True for an empty list as well, so it proves something only because Play made three letters.
  auto all = [&](auto pred) {
    return std::all_of(
        circle->smallCircle.begin(), circle->smallCircle.end(),
        [&](const engine::Ref<engine::Object>& b) { return pred(*b->GetComponent<SmallCircle>()); });
  };
  MyEventCenter::Broadcast(E::ChangeCircleColliderRadius, true);
  EXPECT_TRUE(all([](SmallCircle& c) { return c.touchCollider()->radius() == 0.6f; }));
  MyEventCenter::Broadcast(E::ChangeCircleColliderRadius, false);
  EXPECT_TRUE(all([](SmallCircle& c) { return c.touchCollider()->radius() == 0.4f; }));
  MyEventCenter::Broadcast(E::SmallCircleColliderSwitch, false);
  EXPECT_TRUE(all([](SmallCircle& c) { return !c.touchCollider()->enabled(); }));
  MyEventCenter::Broadcast(E::SmallCircleColliderSwitch, true);
  EXPECT_TRUE(all([](SmallCircle& c) { return c.touchCollider()->enabled(); }));
}

TEST_F(WheelTest, ClosingTheWheelDestroysItsLettersAndTheirListeners) {
  Play("ABC");
  // One listener per letter, which shows that the listeners were there before the close.
  EXPECT_EQ(MyEventCenter::ListenerCount(E::ChangeCircleColliderRadius), 3u);
  // Switching off alone must clear the wheel: no frame is stepped before the checks.
  circle->gameObject().SetActive(false);
  EXPECT_EQ(circle->gameObject().childCount(), 0);
  EXPECT_TRUE(circle->smallCircle.empty());
  EXPECT_TRUE(circle->smallCirclePosition.empty());
  EXPECT_FALSE(MyEventCenter::HasEvent(E::ChangeCircleColliderRadius));
  EXPECT_FALSE(MyEventCenter::HasEvent(E::SmallCircleColliderSwitch));
}

}  // namespace
}  // namespace game::wheeltest
