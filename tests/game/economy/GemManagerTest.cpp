// The gem counter as the scene builds it: the balance, refused spends, the count and its ticking,
// the test top-up, the slides and the shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "EconomyTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"
#include "game/economy/TagIDs.h"
#include "game/tools/StoredInt.h"

namespace game {
namespace {

using engine::Prefs;

// The tests drive the gem counter through its balance, its text, its sounds and the shop calls it
// causes. ChangeGemNum stores the new balance at once and then starts a count that moves the text
// towards it, so the balance can be read straight away while the text needs kCountTime to arrive.
// A spend that the balance cannot cover changes nothing and opens the shop page instead, which the
// journal notes. Tests that must change the counter before it starts up hold a BuildScope around
// its creation.
constexpr int kTick = 13;
// Both numbers are indices into the main effects table, as counted by Plays: main_13 ticks while
// gems are added and main_0 is the button's click.
constexpr int kClick = 0;

class GemManagerTest : public testing::EconomyFixture {
 protected:
  // Steps one frame after building, so the counter has started up and begun to show its balance.
  GemManager& Build() {
    GemManager& gems = *BuildEconomy().gems;
    Frames(1);
    return gems;
  }
  static std::string Shown(GemManager& gems) { return gems.gemNumText->text; }
  static engine::RectTransform& Rect(GemManager& gems) { return *gems.rectTransform(); }
};

TEST_F(GemManagerTest, FirstStartShowsTheDefaultBalanceAtTheRestPlace) {
  GemManager& gems = Build();
  EXPECT_EQ(GemManager::Instance.Get(), &gems);
  EXPECT_EQ(gems.GemNum(), 1000);
  Seconds(GemManager::kCountTime);
  EXPECT_EQ(Shown(gems), "1000");
  engine::RectTransform& rect = Rect(gems);
  EXPECT_EQ(rect.anchorMin(), (engine::Vector2{0, 1}));
  EXPECT_EQ(rect.anchorMax(), (engine::Vector2{0, 1}));
  EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{180, -70}));
  EXPECT_EQ(Plays(kTick), 0);  // refreshing is silent
}

TEST_F(GemManagerTest, ASpendIsRefusedOnlyWhenTheBalanceCannotCoverIt) {
  struct Case {
    int balance, change;
    bool accepted;
    int after;
  };
  const Case cases[] = {
      {30, -30, true, 0},    // the whole balance may go
      {29, -30, false, 29},  // one short: the shop instead
      {0, -1, false, 0},    {0, 0, true, 0}, {5, 40, true, 45}, {1000, -999, true, 1},
      // What a damaged or edited file may hold: counts saturate, a negative balance reads 0.
      {INT_MAX, 15, true, StoredInt::kMaxCount},
      {-5, 0, true, 0},
      {100, INT_MIN, false, 100},
  };
  GemManager& gems = Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " " + std::to_string(c.change));
    Prefs::SetInt(TagIDs::SavedGemNum, c.balance);
    Seconds(GemManager::kCountTime);
    gems.gemNumText->text = "untouched";
    CloseShop();
    EXPECT_EQ(gems.ChangeGemNum(c.change), c.accepted);
    EXPECT_EQ(gems.GemNum(), c.after);
    EXPECT_EQ(Prefs::GetInt(TagIDs::SavedGemNum, -1), c.after);
    if (c.accepted) {
      EXPECT_TRUE(journal.calls.empty());
      Seconds(GemManager::kCountTime);
      EXPECT_EQ(Shown(gems), std::to_string(c.after));
    } else {
      EXPECT_EQ(journal.calls, (std::vector<std::string>{"Open", "SlideToBottom"}));
      Seconds(GemManager::kCountTime);
      EXPECT_EQ(Shown(gems), "untouched");  // no count starts
    }
  }
}

TEST_F(GemManagerTest, AGainIsStoredAtOnceAndTicksOnEveryStepOfTheCount) {
  GemManager& gems = Build();
  Seconds(GemManager::kCountTime);
  ASSERT_TRUE(gems.ChangeGemNum(40));
  EXPECT_EQ(gems.GemNum(), 1040);  // final before the count runs
  EXPECT_EQ(Shown(gems), "1000");  // the count starts from the old balance
  // Each frame of the count writes the number and ticks once; then the ticking stops.
  int previousValue = 1000, ticks = Plays(kTick), steps = 0;
  // The loop normally ends at the first frame without a tick; 200 only bounds it should the
  // ticking never stop.
  for (int frame = 0; frame < 200; ++frame) {
    Frames(1);
    const int added = Plays(kTick) - ticks;
    ticks = Plays(kTick);
    if (added == 0) break;
    EXPECT_EQ(added, 1) << "frame " << frame;
    ++steps;
    const int value = std::stoi(Shown(gems));
    EXPECT_GE(value, previousValue);
    previousValue = value;
  }
  EXPECT_EQ(Shown(gems), "1040");
  // The count may begin or end within a frame, so its length is checked to one and a half frames.
  EXPECT_NEAR(steps * kFrame, GemManager::kCountTime, 1.5f * kFrame);
  Frames(10);
  EXPECT_EQ(Plays(kTick), ticks);  // the ticking ended with the count
}

TEST_F(GemManagerTest, ASpendCountsDownSilently) {
  GemManager& gems = Build();
  ASSERT_TRUE(gems.ChangeGemNum(-300));
  // Five frames in, the text must lie strictly between 1000 and 700, which shows a count rather
  // than a jump.
  Frames(5);
  const int midway = std::stoi(Shown(gems));
  EXPECT_LT(midway, 1000);
  EXPECT_GT(midway, 700);
  Seconds(GemManager::kCountTime);
  EXPECT_EQ(Shown(gems), "700");
  EXPECT_EQ(Plays(kTick), 0);
}

TEST_F(GemManagerTest, ASpendDuringACountUpWinsTheTextAndTheStoreHoldsTheSum) {
  GemManager& gems = Build();
  Seconds(GemManager::kCountTime);
  // The store goes 1000 + 400 = 1400 and then 1400 - 900 = 500, while the first count is still
  // running.
  ASSERT_TRUE(gems.ChangeGemNum(400));
  Seconds(0.3f);
  const int ticksBefore = Plays(kTick);
  ASSERT_TRUE(gems.ChangeGemNum(-900));  // covered by the stored 1400, not by the shown number
  EXPECT_EQ(gems.GemNum(), 500);
  EXPECT_EQ(Shown(gems), "1400");  // the refresh shows the stored balance
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    EXPECT_LE(std::stoi(Shown(gems)), 1400);  // the later count writes last
  }
  // Had the first count written last, the text would have ended at 1400.
  EXPECT_EQ(Shown(gems), "500");
  EXPECT_GT(Plays(kTick), ticksBefore);  // the first count went on ticking to its end
}

TEST_F(GemManagerTest, TheTestTopUpWorksOnlyInADevelopmentBuild) {
  struct Case {
    bool development, isTest;
    int balance, change, after;
  };
  // The top-up adds 9000 when a change leaves 200 or fewer: 250 - 50 = 200 becomes 9200, 250 - 49
  // = 201 stays, and 150 + 20 = 170 becomes 9170 although it was a gain.
  const Case cases[] = {
      {true, true, 250, -50, 9200},  // 200 left: topped up
      {true, true, 250, -49, 201},   // above the line
      {true, true, 150, 20, 9170},   // any change that leaves 200 or fewer
      {false, true, 250, -50, 200},  // a release build ignores the switch
      {true, false, 250, -50, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.development) + std::to_string(c.isTest) + " " + std::to_string(c.change));
    // This setting is global to the process; the fixture's destructor puts the earlier value back.
    engine::Application::SetDevelopmentBuild(c.development);
    GemManager& gems = Build();
    gems.isTest = c.isTest;
    gems.GemNum(c.balance);
    EXPECT_TRUE(gems.ChangeGemNum(c.change));
    EXPECT_EQ(gems.GemNum(), c.after);
    // Destroys the counter's parent and the counter with it, so the next case does not build
    // beside an older one.
    engine::Object::DestroyImmediate(gems.gameObject().parent());
  }
}

TEST_F(GemManagerTest, ATestSwitchWithoutDevelopmentIsReportedOnce) {
  engine::Application::SetDevelopmentBuild(false);
  engine::LogCapture log;
  {
    engine::BuildScope scope;
    // The scope delays the start-up until isTest is set; without it the counter would start with
    // the switch still off and have nothing to report.
    BuildEconomy().gems->isTest = true;
  }
  EXPECT_TRUE(log.Contains("--development"));
  EXPECT_EQ(GemManager::Instance->GemNum(), 1000);
}

TEST_F(GemManagerTest, TheCounterSlidesInWhenCreatedAwayFromItsRestPlace) {
  GemManager* gems = nullptr;
  {
    engine::BuildScope scope;
    gems = BuildEconomy().gems;
    // Moved inside the scope, so the counter finds itself away from its place when it starts and
    // slides in without a call to Show.
    Rect(*gems).SetAnchoredPosition({180, GemManager::kHiddenY});
  }
  Seconds(GemManager::kSlideTime);
  EXPECT_FLOAT_EQ(Rect(*gems).anchoredPosition().y, -70);
}

TEST_F(GemManagerTest, HideAndShowSlideTheCounterOutAndBack) {
  GemManager& gems = Build();
  gems.Hide();
  Seconds(GemManager::kSlideTime);
  EXPECT_FLOAT_EQ(Rect(gems).anchoredPosition().y, 200);
  gems.Show();
  Frames(2);
  // Two frames after Show the counter is still above its rest place, so it slides back rather than
  // jumps.
  EXPECT_GT(Rect(gems).anchoredPosition().y, -70);
  Seconds(GemManager::kSlideTime);
  EXPECT_FLOAT_EQ(Rect(gems).anchoredPosition().y, -70);
  EXPECT_FLOAT_EQ(Rect(gems).anchoredPosition().x, 180);
}

TEST_F(GemManagerTest, TheShakeSwingsTwiceAndRestsWhereItStarted) {
  GemManager& gems = Build();
  gems.Shake();
  // Fine steps, so each turning point is seen within a pixel.
  std::vector<float> turns;
  float previous = Rect(gems).anchoredPosition().x, direction = 0, elapsed = 0;
  // The path is 180, 150, 210, 150, 210, 180. That gives four turns, since the last way home to
  // 180 does not reverse again.
  while (elapsed < 0.6f) {
    engine.Step(0.001f);
    elapsed += 0.001f;
    const float x = Rect(gems).anchoredPosition().x;
    if (x == previous) continue;
    const float now = x > previous ? 1.0f : -1.0f;
    // The first movement has no earlier direction to compare with, so it is not a turn. At a
    // reversal the previous sample is the extreme.
    if (direction != 0 && now != direction) turns.push_back(previous);
    direction = now;
    previous = x;
  }
  // Must stop the test on a wrong count, because the loop below indexes an array of four.
  ASSERT_EQ(turns.size(), 4u);
  const float expected[] = {150, 210, 150, 210};
  for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], expected[i], 1.0f) << i;
  EXPECT_FLOAT_EQ(Rect(gems).anchoredPosition().x, 180);
  EXPECT_FLOAT_EQ(Rect(gems).anchoredPosition().y, -70);
}

TEST_F(GemManagerTest, TheCountersButtonClicksAndOpensTheShop) {
  GemManager& gems = Build();
  auto* button = gems.GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.Invoke();
  EXPECT_EQ(Plays(kClick), 1);
  // The button only opens the page; the scroll to the bottom belongs to a refused spend.
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"Open"}));
}

}  // namespace
}  // namespace game
