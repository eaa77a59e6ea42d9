// The shuffle button: press and release through the event system, release away from it, the
// lock, and the letters' touch coming back whatever happens to the button while it is held.
#include <glm/geometric.hpp>

#include "tests/game/wheel/WheelTestSupport.h"

namespace game::wheeltest {
namespace {

using E = MyEventType;
using ShuffleTest = PlayPiecesTest;

// Drives the shuffle button by pointer events that pass through the engine's event system, one
// frame per press, move or release. A press shrinks the button and turns the letters' colliders
// off; the release, wherever it happens, turns them on again, and it shuffles unless the button
// was locked before the press. Tests compare Slots() from before and after, and this helper tells
// whether every letter can be touched.
bool LettersTouchable(const Circle& circle) {
  return std::all_of(circle.smallCircle.begin(), circle.smallCircle.end(),
                     [](const engine::Ref<engine::Object>& b) {
                       return b->GetComponent<SmallCircle>()->touchCollider()->enabled();
                     });
}

TEST_F(ShuffleTest, PressShrinksTheButtonAndSwitchesTheLettersOffReleaseAwayShuffles) {
  Play("ABCD");
  Press(ShuffleButton());
  EXPECT_TRUE(shuffle->pressed());
  EXPECT_FALSE(LettersTouchable(*circle));
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(shuffleObject->transform().localScale().x, 0.15f);
  EXPECT_FLOAT_EQ(shuffleObject->transform().localScale().z, 0);

  // Taken just before the release, so the change found below is the release's own.
  const auto before = Slots();
  Move(kAway);
  Release();
  EXPECT_TRUE(LettersTouchable(*circle));
  // Play clears the recorded sounds, so this list covers the press and the release together: one
  // sound in all.
  EXPECT_EQ(Sounds(), Strings{"sfx5"});
  const auto after = Slots();
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(before[i].second, after[i].second) << before[i].first;
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(shuffleObject->transform().localScale().x, 0.17f);
  for (size_t i = 0; i < circle->smallCircle.size(); ++i)
    EXPECT_LT(
        glm::length(circle->smallCircle[i]->transform().localPosition() - circle->smallCirclePosition[i]),
        1e-4f)
        << "glided home";
}

TEST_F(ShuffleTest, EachOfTwoShufflesMovesEveryLetter) {
  Play("ABC");
  // The second round starts without waiting, while the letters may still be gliding from the
  // first.
  for (int round = 0; round < 2; ++round) {
    const auto before = Slots();
    Press(ShuffleButton());
    Release();
    const auto after = Slots();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(before[i].second, after[i].second);
  }
}

TEST_F(ShuffleTest, ALockedButtonNeitherShrinksNorShuffles) {
  Play("ABCD");
  MyEventCenter::Broadcast(E::LockRandomButton);
  EXPECT_TRUE(shuffle->locked());
  const auto before = Slots();
  Press(ShuffleButton());
  Seconds(0.15f);
  Release();
  // Still at rest scale 0.17 after the time in which an unlocked press shrinks it to 0.15.
  EXPECT_FLOAT_EQ(shuffleObject->transform().localScale().x, 0.17f);
  EXPECT_EQ(Slots(), before);
  EXPECT_TRUE(LettersTouchable(*circle));
  EXPECT_EQ(Sounds(), Strings{});

  MyEventCenter::Broadcast(E::UnlockRandomButton);
  Press(ShuffleButton());
  Release();
  EXPECT_NE(Slots(), before);
}

TEST_F(ShuffleTest, ALockDuringThePressStillLetsTheReleaseGiveTheLettersBack) {
  Play("ABCD");
  Press(ShuffleButton());
  // The lock is weighed at the press, so a press already under way keeps its release and its
  // shuffle.
  MyEventCenter::Broadcast(E::LockRandomButton);  // a page opens while the button is held
  const auto before = Slots();
  Release();
  EXPECT_TRUE(LettersTouchable(*circle));
  EXPECT_NE(Slots(), before);
}

TEST_F(ShuffleTest, TheButtonSwitchedOffWhileHeldGivesTheLettersBack) {
  Play("ABCD");
  Press(ShuffleButton());
  // The button gets no release while it is off, so switching off must itself give back the
  // colliders and the rest scale.
  shuffleObject->SetActive(false);
  EXPECT_TRUE(LettersTouchable(*circle));
  EXPECT_FLOAT_EQ(shuffleObject->transform().localScale().x, 0.17f);
  // Let go while the button is off; once on again it must not believe it is still held.
  Release();
  shuffleObject->SetActive(true);
  EXPECT_FALSE(shuffle->pressed());
}

TEST_F(ShuffleTest, DestroyingTheButtonRemovesItsListeners) {
  // The fixture clears the event centre before building, so the one listener is this button's.
  EXPECT_EQ(MyEventCenter::ListenerCount(E::LockRandomButton), 1u);
  engine::Object::DestroyImmediate(shuffleObject);
  EXPECT_FALSE(MyEventCenter::HasEvent(E::LockRandomButton));
  EXPECT_FALSE(MyEventCenter::HasEvent(E::UnlockRandomButton));
}

}  // namespace
}  // namespace game::wheeltest
