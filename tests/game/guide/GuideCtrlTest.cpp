// The tutorial layer and its steps on a small fixture: which step the level opens, the input
// blocker however a step closes, the wheel's locks around a step, a step opened again, and the
// control a step raises.
#include "game/guide/GuideCtrl.h"

#include <string>
#include <vector>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/events/MyEventCenter.h"
#include "game/guide/Guide.h"
#include "game/guide/RandomGuide.h"
#include "game/guide/RocketGuide.h"
#include "game/level/LevelManager.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/UIManager.h"
#include "game/wheel/RandomCircleWord.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

using engine::Object;
using Names = std::vector<std::string>;

// Each test starts with a swipe line, a shuffle button, a closed shop page and a guide layer that
// holds no steps yet. A test adds steps with MakeStep, opens and closes them through the layer,
// the event center or the step itself, and lets pop-ins and pop-outs run with Seconds.
class GuideTest : public gametest::GameTest {
 protected:
  GuideTest() : GameTest(gametest::FixtureDir("levels")) {
    MyEventCenter::ClearForTests();
    engine::BuildScope scope;
    Add<LevelManager>("LevelManager").totalLevelCount = 2000;
    line = &Add<DrawLine>("DrawLine");
    Object& button = Object::Create("RandomButton");
    shuffleCollider = &button.AddComponent<engine::CircleCollider2D>();
    shuffle = &button.AddComponent<RandomCircleWord>();
    ui = &Add<UIManager>("UIManager");
    shop = &Object::Create("ShopPanel");
    shop->SetActive(false);
    ui->shopPanel = shop;
    layer = &Object::CreateUI("Guide", nullptr);
    layer->AddComponent<engine::Canvas>();
    layer->AddComponent<engine::Image>();
    guides = &layer->AddComponent<GuideCtrl>();
  }

  // The step becomes the last child of the layer and stays off; closeCircleTouch is set here
  // because the wheel is locked as the step opens.
  template <class Step = Guide>
  Step& MakeStep(const std::string& name, bool locksWheel = false) {
    engine::BuildScope scope;  // built off, as the scene's steps
    Object& o = Object::CreateUI(name, layer);
    o.AddComponent<engine::CanvasGroup>();
    auto& step = o.AddComponent<Step>();
    step.closeCircleTouch = locksWheel;
    o.SetActive(false);
    return step;
  }
  // The level number goes into the prefs first, because FakeLevelNum takes it from there.
  void OnLevel(int level) {
    engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, level);
    LevelManager::Instance->FakeLevelNum();
  }
  // Names come in child order, and a name held by two open steps is listed twice. A step that is
  // popping out is still active and so stays listed until its object is switched off.
  Names Open() const {
    Names open;
    for (int i = 0; i < layer->childCount(); ++i)
      if (layer->GetChild(i).activeSelf()) open.push_back(layer->GetChild(i).name());
    return open;
  }
  // Runs whole frames of 1/60 s. The added 0.5 rounds to the nearest count, so 0.4 s gives 24
  // frames and 0.1 s gives 6 even if the float product falls just short of the whole number.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Step(1.0f / 60);
  }

  DrawLine* line = nullptr;
  engine::CircleCollider2D* shuffleCollider = nullptr;
  RandomCircleWord* shuffle = nullptr;
  UIManager* ui = nullptr;
  Object* shop = nullptr;
  Object* layer = nullptr;
  GuideCtrl* guides = nullptr;
};

TEST_F(GuideTest, TheLevelOpensTheStepOfItsLastPairAndOnlyThatOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> pairs;
    int level;
    Names open;
  } cases[] = {
      {"one pair", {{1, "Swipe"}, {2, "Hint"}}, 2, {"Hint"}},
      {"the later of two pairs of a level", {{1, "Swipe"}, {1, "Hint"}}, 1, {"Hint"}},
      {"no pair for the level", {{1, "Swipe"}}, 3, {}},
      {"a name no step has", {{1, "Nothing"}}, 1, {}},
      {"every step of that name", {{4, "Hammer"}}, 4, {"Hammer", "Hammer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hammer is made twice so that the last case can show one name opening both steps.
    for (const char* name : {"Swipe", "Hint", "Hammer", "Hammer"}) MakeStep(name);
    guides->guideDic.list.clear();
    for (const auto& [level, name] : c.pairs) guides->guideDic.list.push_back({level, name});
    // The pairs are written straight into the list, so the call that normally follows loading is
    // made by hand for the lookup to see them. With level 1 paired to Swipe and then to Hint, the
    // later pair wins.
    guides->guideDic.OnAfterDeserialize();
    OnLevel(c.level);
    MyEventCenter::Broadcast(MyEventType::OpenGuide);
    EXPECT_EQ(Open(), c.open);
    EXPECT_EQ(guides->BlocksInput(), !c.open.empty());
    // Children go from the last to the first because each DestroyImmediate shortens the list at
    // once; counting up would skip every second step and leave it to the next case.
    for (int i = layer->childCount() - 1; i >= 0; --i) Object::DestroyImmediate(&layer->GetChild(i));
  }
}

// However a step closes, the blocker goes with the last open step (an own button's close used to
// leave it on: a screen that took no taps any more).
TEST_F(GuideTest, TheBlockerStaysOnExactlyWhileAStepIsOpen) {
  Guide& swipe = MakeStep("Swipe");
  Guide& bonus = MakeStep("ExtraWords", true);
  guides->OpenGuide("Swipe");
  EXPECT_TRUE(guides->BlocksInput());
  guides->CloseGuide("Hint");  // nothing of that name is open
  EXPECT_TRUE(guides->BlocksInput());
  EXPECT_EQ(Open(), Names{"Swipe"});

  guides->OpenGuide("ExtraWords");
  MyEventCenter::Broadcast(MyEventType::CloseGuide, std::string("ExtraWords"));
  EXPECT_TRUE(guides->BlocksInput()) << "the swipe lesson is still open";
  Seconds(0.4f);
  EXPECT_EQ(Open(), Names{"Swipe"}) << "off when its pop-out ended";

  swipe.Close();  // as its own button does
  // No frame has run since the close, so the blocker must go with the close itself, while the
  // step's object may stay on until its pop-out ends.
  EXPECT_FALSE(guides->BlocksInput());
  Seconds(0.4f);
  EXPECT_EQ(Open(), Names{});
  (void)bonus;
}

TEST_F(GuideTest, AStepLocksTheWheelOnlyWhenItSaysSoAndAlwaysGivesSwipingBack) {
  struct Case {
    const char* name;
    bool locks;
  } cases[] = {{"locking", true}, {"not locking", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Guide& step = MakeStep(c.name, c.locks);
    // Swiping is turned on first, so that a false _canTouch after the opening can only come from
    // the step.
    line->TouchSwitch(true);
    guides->OpenGuide(c.name);
    EXPECT_EQ(line->_canTouch, !c.locks);
    EXPECT_EQ(shuffle->locked(), c.locks);
    step.Close();
    EXPECT_TRUE(line->_canTouch);
    EXPECT_FALSE(shuffle->locked());
    // A step switched off without its Close (its layer went off) lets go as well.
    guides->OpenGuide(c.name);
    step.gameObject().SetActive(false);
    EXPECT_TRUE(line->_canTouch);
    EXPECT_FALSE(shuffle->locked());
    EXPECT_FALSE(guides->BlocksInput());
  }
}

TEST_F(GuideTest, AClosingStepLeavesSwipingOffWhileSomethingElseHoldsIt) {
  Guide& hint = MakeStep("Hint", true);
  Guide& swipe = MakeStep("Swipe");
  guides->OpenGuide("Hint");
  guides->OpenGuide("Swipe");
  swipe.Close();
  EXPECT_FALSE(line->_canTouch) << "the hint step still locks the wheel";
  EXPECT_TRUE(shuffle->locked());

  shop->SetActive(true);  // a page that switched swiping off itself, and gives it back itself
  hint.Close();
  EXPECT_FALSE(line->_canTouch);
  // The shop here is a bare object that gives nothing back, so opening and closing a step that
  // holds no lock is what must return swiping once nothing else holds it.
  shop->SetActive(false);
  guides->OpenGuide("Swipe");
  swipe.Close();
  EXPECT_TRUE(line->_canTouch);
}

// A page closing under a step (the pause page that the step's opening closes) unlocks the shuffle
// button at the end of its pop-out; the step still holds it.
TEST_F(GuideTest, APageClosingUnderAStepLeavesTheShuffleLocked) {
  Guide& step = MakeStep("Hint", true);
  MyEventCenter::Broadcast(MyEventType::LockRandomButton);  // the pause page opens
  guides->OpenGuide("Hint");
  MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);  // and closes
  // The unlock may free the button for a moment; one frame gives the open step the time to lock it
  // again.
  engine.Step(1.0f / 60);
  EXPECT_TRUE(shuffle->locked()) << "locked again by the end of the frame";
  step.Close();
  EXPECT_FALSE(shuffle->locked());
  // The same two events and one frame, now with the step closed, show that the relocking depends
  // on an open step and not on the events.
  MyEventCenter::Broadcast(MyEventType::LockRandomButton);
  MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(shuffle->locked()) << "no step open: the page's unlock stands";
}

TEST_F(GuideTest, AStepOpenedAgainWhileItPopsOutOpensAfresh) {
  MakeStep("Hint", true);
  guides->OpenGuide("Hint");
  Seconds(0.5f);
  guides->CloseGuide("Hint");
  // Six frames into the pop-out the step is still on. The 0.5 s after the reopening then run past
  // the time at which that pop-out would have ended and switched the step off.
  Seconds(0.1f);
  guides->OpenGuide("Hint");
  EXPECT_TRUE(guides->BlocksInput());
  EXPECT_TRUE(shuffle->locked());
  Seconds(0.5f);
  EXPECT_EQ(Open(), Names{"Hint"}) << "the first pop-out's end did not switch it off";
  Object& step = layer->GetChild(0);
  EXPECT_FLOAT_EQ(step.transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(step.GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST_F(GuideTest, TheShuffleAndRocketLessonsSetUpOnEveryOpening) {
  auto& sprite = shuffle->gameObject().AddComponent<engine::SpriteRenderer>();
  sprite.color = {0.2f, 0.4f, 0.6f, 0.5f};
  Object& icon = Object::Create("Icon", &shuffle->gameObject());
  auto& random = MakeStep<RandomGuide>("Random");
  random.randomButton = &shuffle->gameObject();
  auto& rocket = MakeStep<RocketGuide>("Rocket");
  rocket.randomButton = shuffleCollider;
  // Two rounds, since a set-up done just once would pass the first opening and fail the second.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    guides->OpenGuide("Random");
    EXPECT_EQ(sprite.color, engine::Color::White());
    EXPECT_EQ(shuffle->gameObject().layer(), engine::Layers::UI);
    EXPECT_EQ(icon.layer(), engine::Layers::UI);
    random.Close();
    Seconds(0.4f);
    EXPECT_EQ(sprite.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(shuffle->gameObject().layer(), engine::Layers::Default);
    EXPECT_EQ(icon.layer(), engine::Layers::Default);

    guides->OpenGuide("Rocket");
    EXPECT_FALSE(shuffleCollider->enabled());
    rocket.Close();
    Seconds(0.4f);
    EXPECT_TRUE(shuffleCollider->enabled()) << "back on when the lesson is off";
    EXPECT_FALSE(guides->BlocksInput()) << "closed by its own button, nothing left blocked";
  }
}

TEST_F(GuideTest, TheRaisedControlComesUnderTheStepAfterItsPopInAndGoesBackOnClose) {
  Object& bar = Object::CreateUI("Bar", nullptr);
  Object& button = Object::CreateUI("HintButton", &bar);
  Guide& step = MakeStep("Hint");
  step.highlightObj = &button;
  guides->OpenGuide("Hint");
  // After 15 frames the button is still in its bar, and after 6 more it is under the step, so the
  // raise falls between 0.25 s and 0.35 s from the opening.
  Seconds(0.25f);
  EXPECT_EQ(button.transform().parent(), &bar.transform());
  Seconds(0.1f);
  EXPECT_EQ(button.transform().parent(), &step.transform());
  step.Close();
  EXPECT_EQ(button.transform().parent(), &bar.transform());

  // Closed before the raise: it is not raised while the step pops out, nor after.
  guides->OpenGuide("Hint");
  Seconds(0.1f);
  guides->CloseGuide("Hint");
  // With the 0.1 s before the close this reaches 0.35 s from the opening, when the button was
  // already raised in the first round; the next 0.3 s would catch a raise that comes late.
  Seconds(0.25f);
  EXPECT_EQ(button.transform().parent(), &bar.transform());
  Seconds(0.3f);
  EXPECT_EQ(button.transform().parent(), &bar.transform());
}

}  // namespace
}  // namespace game
