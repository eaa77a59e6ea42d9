// The timed gift's countdown, page and button in game time, on a small page without the scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/PropManager.h"
#include "game/gift/TimingGiftButton.h"
#include "game/gift/TimingGiftManager.h"
#include "game/gift/TimingGiftPage.h"

namespace game {
namespace {

// Wires a page, its button and the prop stock by hand in a fresh engine. Tests call Start first,
// since the pointers are null until then, and calling it again replaces the whole game.
class TimedGiftPage : public ::testing::Test {
 protected:
  TimedGiftPage() { engine::Prefs::Close(); }
  ~TimedGiftPage() override {
    // The engine goes before the store is closed, because the page saves its countdown as it is
    // destroyed.
    engine.reset();
    engine::Prefs::Close();
  }

  // A start of the game with `gifts` waiting and `left` seconds to go at the last save.
  void Start(int gifts, float left) {
    engine.reset();
    engine::Prefs::Close();
    engine.emplace();
    // Both values are stored before the components below are made, so that these start from them.
    // No time of the last save is written with them, so the countdown resumes at `left` itself.
    engine::Prefs::SetInt(TimingGiftManager::TimingGiftNumKey, gifts);
    engine::Prefs::SetFloat(TimingGiftManager::TimingGiftLastTimeKey, left);
    // Stays open until Start returns, so the fields of the page and the button are all set within
    // it.
    engine::BuildScope scope;
    engine::Object::Create("PropManager").AddComponent<PropManager>();
    engine::Object& pageObject = engine::Object::CreateUI("Page", nullptr);
    page = &pageObject.AddComponent<TimingGiftPage>();
    page->root = engine::Object::CreateUI("Root", &pageObject);
    page->timeTextRootNode = engine::Object::CreateUI("Countdown", page->root.Get());
    page->timeText = page->timeTextRootNode->AddComponent<engine::Text>();
    page->giftNumText = engine::Object::CreateUI("Count", page->root.Get()).AddComponent<engine::Text>();
    // The x values -200 and 200 are where the two claim buttons come to rest after their slide.
    page->claimRewardsButton = MakeButton("Claim", -200);
    page->adClaimRewardsDoubleButton = MakeButton("Double", 200);
    page->closeButton = MakeButton("Close", 0);
    engine::Object& buttonObject = engine::Object::CreateUI("GiftButton", nullptr);
    button = &buttonObject.AddComponent<TimingGiftButton>();
    button->giftNumText = engine::Object::CreateUI("Count", &buttonObject).AddComponent<engine::Text>();
    button->timeText = engine::Object::CreateUI("Time", &buttonObject).AddComponent<engine::Text>();
  }
  engine::Button* MakeButton(const char* name, float x) {
    engine::Object& o = engine::Object::CreateUI(name, page->root.Get());
    o.transform().SetPosition({x, -300, 0});
    return &o.AddComponent<engine::Button>();
  }
  void Run(float seconds) {
    // Rounds to whole frames, so that a product such as 65.999 is not cut to 65: 1.1 s makes 66
    // frames.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine->Step(1.0f / 60);
  }
  std::string PageTime() const { return page->timeText->text; }
  std::string ButtonTime() const { return button->timeText->text; }
  bool ClaimsShown() const {
    // Looks at the nodes' own flags, not at their parents, so it can be true while the page's root
    // is hidden.
    return page->claimRewardsButton->gameObject().activeSelf() && !page->timeTextRootNode->activeSelf();
  }
  bool ButtonShown() const { return button->gameObject().activeSelf(); }
  TimingGiftManager& Manager() { return TimingGiftManager::Instance(); }

  std::optional<engine::Engine> engine;
  TimingGiftPage* page = nullptr;
  TimingGiftButton* button = nullptr;
};

TEST_F(TimedGiftPage, TicksOncePerSecondAndShowsTheClaimsASecondAfterZero) {
  Start(1, 3);
  EXPECT_FALSE(page->root->activeSelf()) << "the content starts hidden";
  EXPECT_TRUE(ButtonShown());
  struct Case {
    float at;  // seconds since the start
    const char* page;
    const char* button;  // cleared when the button is made, written from the first tick
    bool claims;
  } cases[] = {
      {0.5f, "00:03", "", false},
      {1.1f, "00:02", "00:02", false},
      {3.1f, "00:00", "", false},
      {4.1f, "00:00", "", true},
  };
  float at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // The cases give absolute times, so only the difference from the last one is run.
    Run(c.at - at);
    at = c.at;
    EXPECT_EQ(PageTime(), c.page);
    EXPECT_EQ(ButtonTime(), c.button);
    EXPECT_EQ(ClaimsShown(), c.claims);
  }
}

// What an addition does to the countdown that runs unseen from the start.
TEST_F(TimedGiftPage, OnlyTheFirstGiftRestartsTheCountdown) {
  // Before the check 5 s and then 1.1 s pass, six ticks in all: 600 - 6 = 594, or "09:54". A
  // restart at the addition leaves only the last tick, 599 or "09:59".
  struct Case {
    const char* what;
    int waiting;   // gifts at the start (the countdown from 600 s when none)
    float before;  // seconds before the addition
    int added;
    const char* time;  // on the page 1.1 s after the addition
    bool claims;
    bool popped;  // the button popped in (scale 0 at the addition)
  } cases[] = {
      {"the first gift restarts a hidden countdown", 0, 5, 1, "09:59", false, true},
      {"two at once to none: no restart", 0, 5, 2, "09:54", false, false},
      {"a second gift while counting: no restart", 1, 5, 1, "09:54", false, false},
      {"two at once after the countdown ended: ready at once", 0, 601.5f, 2, "00:00", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.waiting, 600);
    Run(c.before);
    EXPECT_EQ(ButtonShown(), c.waiting > 0);
    Manager().AddGiftNum(c.added);
    EXPECT_TRUE(ButtonShown());
    // Read before any further frame runs, as a button popping in has scale 0 only at the start.
    EXPECT_EQ(button->transform().localScale().x == 0, c.popped);
    EXPECT_EQ(button->giftNumText->text, std::to_string(c.waiting + c.added));
    EXPECT_EQ(page->giftNumText->text, std::to_string(c.waiting + c.added));
    Run(1.1f);
    EXPECT_EQ(PageTime(), c.time);
    EXPECT_EQ(ClaimsShown(), c.claims);
  }
}

TEST_F(TimedGiftPage, APlainClaimGrantsAndStartsTheNextCountdown) {
  Start(2, 0);
  EXPECT_TRUE(ClaimsShown()) << "the countdown ended while the game was closed";
  // The stock does not start at 0, so the grant is checked as a difference from this value.
  const int hints = PropManager::Instance->HintNum();
  page->SetRootActive(true);
  page->claimRewardsButton->onClick.Invoke();
  EXPECT_FALSE(page->root->activeSelf());
  EXPECT_EQ(PropManager::Instance->HintNum(), hints + page->hintNum);
  EXPECT_EQ(Manager().GetGiftNum(), 1);
  EXPECT_EQ(engine::Prefs::GetInt(TimingGiftManager::TimingGiftNumKey), 1);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(TimingGiftManager::TimingGiftLastTimeKey), 600)
      << "the next gift's countdown is saved at once";
  EXPECT_FALSE(ClaimsShown());
  Run(1.1f);
  EXPECT_EQ(PageTime(), "09:59");

  // Claims cannot be made while the next gift counts down.
  page->claimRewardsButton->onClick.Invoke();
  // Invoke runs the handlers without a tap on a visible button, so it is the game's own check that
  // has to keep the count and the stock unchanged.
  EXPECT_EQ(Manager().GetGiftNum(), 1);
  EXPECT_EQ(PropManager::Instance->HintNum(), hints + page->hintNum);
}

TEST_F(TimedGiftPage, ClaimingTheLastGiftHidesTheButtonAndLeavesTheClaimsUp) {
  Start(1, 0);
  page->SetRootActive(true);
  page->claimRewardsButton->onClick.Invoke();
  EXPECT_EQ(Manager().GetGiftNum(), 0);
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(page->root->activeSelf());
  EXPECT_TRUE(ClaimsShown()) << "behind the hidden content, until the next first gift";
  // An addition to a count of 0 is a first gift again: it takes the claims down and restarts the
  // countdown from 600.
  Manager().AddGiftNum(1);
  EXPECT_FALSE(ClaimsShown());
  Run(1.1f);
  EXPECT_EQ(PageTime(), "09:59");
}

TEST_F(TimedGiftPage, TheClaimButtonsSlideOutFromTheCountdown) {
  Start(1, 0);
  // The buttons were made at y -300, so a different height here shows that the slide takes its y
  // from the countdown.
  page->timeTextRootNode->transform().SetPosition({0, -250, 0});
  page->SetRootActive(true);
  engine::Transform& plain = page->claimRewardsButton->transform();
  engine::Transform& twice = page->adClaimRewardsDoubleButton->transform();
  // Opening the page sets the slide's start at once, before any frame: x 0, where the countdown
  // stands, and scale 0.
  EXPECT_FLOAT_EQ(plain.position().x, 0);
  EXPECT_FLOAT_EQ(twice.localScale().x, 0);
  // Long enough for the slide to finish; the 0.6 s further down stops partway.
  Run(1.3f);
  EXPECT_FLOAT_EQ(plain.position().x, -200);
  EXPECT_FLOAT_EQ(twice.position().x, 200);
  EXPECT_FLOAT_EQ(twice.position().y, -250) << "at the countdown's height";
  EXPECT_FLOAT_EQ(plain.localScale().x, 1);
  EXPECT_FLOAT_EQ(twice.localScale().x, 1);
  // Closing mid-slide stops the slide.
  page->SetRootActive(false);
  // Opening again starts the slide anew, which gives the next close something to interrupt.
  page->SetRootActive(true);
  Run(0.6f);
  page->SetRootActive(false);
  const float x = twice.position().x;
  Run(1);
  // Where the button stopped is left open; what counts is that another second does not move it.
  EXPECT_FLOAT_EQ(twice.position().x, x);
}

TEST_F(TimedGiftPage, ThePageClosesWhileItCountsDownAndTheCountdownGoesOn) {
  Start(1, 100);
  page->SetRootActive(true);
  EXPECT_TRUE(page->root->activeSelf());
  page->closeButton->onClick.Invoke();
  EXPECT_FALSE(page->root->activeSelf());
  Run(2.1f);
  // Two ticks passed with the page closed: 100 - 2 = 98 seconds, shown as "01:38".
  EXPECT_EQ(PageTime(), "01:38");
}

// The countdown is saved when the game pauses (not on resume) and when the page goes.
TEST_F(TimedGiftPage, TheCountdownIsSavedOnPauseAndWhenThePageGoes) {
  Start(1, 100);
  Run(5.1f);
  engine->SendApplicationPause(false);
  // Five ticks have passed, but the store still holds the 100 written by Start, so the resume
  // saved nothing.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(TimingGiftManager::TimingGiftLastTimeKey), 100);
  engine->SendApplicationPause(true);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(TimingGiftManager::TimingGiftLastTimeKey), 95);
  Run(3);
  engine.reset();
  // 8.1 s in all make eight ticks, 100 - 8 = 92. The value is read after the engine is gone, while
  // the store stays open until the fixture ends.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(TimingGiftManager::TimingGiftLastTimeKey), 92);
}

}  // namespace
}  // namespace game
