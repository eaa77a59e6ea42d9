// Pointer routing: hit-testing rules, press/release/click, buttons, world colliders. The pointer
// comes through Input injection, as from the window.
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

namespace uitest {
namespace {

// Turns pointer input into a text journal. The helpers inject one pointer event and run a frame,
// the event system passes it to a handler, and Recorder components write entries such as "A.Down"
// to the shared journal. Take returns the entries and empties the journal, so later checks in a
// test see only what is new.
class EventSystemTest : public UiTest {
 protected:
  EventSystemTest() : events(Object::Create("EventSystem").AddComponent<EventSystem>()) {}

  // Two overlapping images: A at (100..300), B at (200..400), B drawn later (on top).
  void TwoImages() {
    a = &ImageAt("A", canvasObject, {100, 100}, {200, 200});
    b = &ImageAt("B", canvasObject, {200, 200}, {200, 200});
    a->gameObject().AddComponent<Recorder>(journal);
    b->gameObject().AddComponent<Recorder>(journal);
  }
  // Each injected event gets a frame of its own, so a press and its release are handled one after
  // the other and not in the same frame.
  void Press(Vector2 p) {
    Input::InjectPointerDown(p);
    Frame();
  }
  void Move(Vector2 p) {
    Input::InjectPointerMove(p);
    Frame();
  }
  void Release(Vector2 p) {
    Input::InjectPointerUp(p);
    Frame();
  }
  // Takes two frames, which matters to tests that count on what happens between press and release.
  void Tap(Vector2 p) {
    Press(p);
    Release(p);
  }

  EventSystem& events;
  Journal journal;
  Image* a = nullptr;
  Image* b = nullptr;
};

// Points for the images of TwoImages: 250 lies in both 100..300 and 200..400, 150 in A alone, 350
// in B alone, and the last in neither.
const Vector2 kOverlap{250, 250};
const Vector2 kOnlyA{150, 150};
const Vector2 kOnlyB{350, 350};
const Vector2 kNowhere{900, 1800};

// One hit-testing rule: setup changes the two images before the tap, and expected is the whole
// journal afterwards. As setup is a plain function pointer, its lambdas cannot capture anything.
struct HitCase {
  const char* name;
  void (*setup)(Image& a, Image& b);
  const char* expected;  // what a tap on the overlap gives
};

class HitRule : public EventSystemTest, public ::testing::WithParamInterface<HitCase> {};

// In the unchanged layout B takes the tap, so a row that expects A shows that its setup took B out
// of the way or put A above it.
TEST_P(HitRule, TapOnTheOverlap) {
  TwoImages();
  GetParam().setup(*a, *b);
  Tap(kOverlap);
  EXPECT_EQ(journal.Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HitRule,
    ::testing::Values(
        HitCase{"TopMostWins", [](Image&, Image&) {}, "B.Down B.Up B.Click"},
        HitCase{"LaterSiblingIndexWins", [](Image& a, Image&) { a.transform().SetAsLastSibling(); },
                "A.Down A.Up A.Click"},
        HitCase{"ZeroScaleGetsNothing",
                [](Image&, Image& b) {
                  // One axis at zero is enough to leave the image without any area.
                  b.transform().SetLocalScale({0, 1, 1});
                },
                "A.Down A.Up A.Click"},
        HitCase{"ParentZeroScale",
                [](Image&, Image& b) {
                  // Here the zero is on the parent alone, and on the other axis, so the test has
                  // to take the scales above B into account. Setting it after the move lets B be
                  // attached while the holder still has its normal scale.
                  Object& holder = Object::CreateUI("Holder", b.gameObject().parent());
                  b.gameObject().SetParent(&holder, true);
                  holder.transform().SetLocalScale({1, 0, 1});
                },
                "A.Down A.Up A.Click"},
        HitCase{"NotARaycastTarget", [](Image&, Image& b) { b.raycastTarget = false; },
                "A.Down A.Up A.Click"},
        HitCase{"InactiveObject", [](Image&, Image& b) { b.gameObject().SetActive(false); },
                "A.Down A.Up A.Click"},
        HitCase{"DisabledGraphic", [](Image&, Image& b) { b.SetEnabled(false); }, "A.Down A.Up A.Click"},
        HitCase{"GroupThatLetsThrough",
                [](Image&, Image& b) { b.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; },
                "A.Down A.Up A.Click"},
        HitCase{"TransparentStillTakesIt", [](Image&, Image& b) { b.color.a = 0; }, "B.Down B.Up B.Click"},
        HitCase{"GroupAlphaZeroStillTakesIt",
                [](Image&, Image& b) { b.gameObject().AddComponent<CanvasGroup>().alpha = 0; },
                "B.Down B.Up B.Click"},
        HitCase{"HigherCanvasOrderWins",
                [](Image& a, Image&) {
                  // The new canvas has order 5, so A wins although B comes later within its own
                  // canvas. A has to stay over the tapped point when it changes parent.
                  Object& top = Object::CreateUI("Top", nullptr);
                  top.AddComponent<Canvas>().sortingOrder = 5;
                  a.gameObject().SetParent(&top, true);
                },
                "A.Down A.Up A.Click"}),
    [](const auto& info) { return std::string(info.param.name); });

// The icon is what gets hit, but it has no handler, so the search goes up to the panel. The
// entries carry the name of the object that handles the event, not of the one hit.
TEST_F(EventSystemTest, HandlerOnAParentTakesTheEvent) {
  Object& panel = Element("Panel", canvasObject, {0, 0}, {500, 500});
  panel.AddComponent<Recorder>(journal);
  ImageAt("Icon", panel, {10, 10}, {50, 50});
  Tap({30, 30});
  EXPECT_EQ(journal.Take(), "Panel.Down Panel.Up Panel.Click");
}

// B is still hit without its recorder, and handlers are looked for among its parents, not among
// the images beneath it. A is a sibling, so nothing is recorded.
TEST_F(EventSystemTest, AnImageWithoutHandlersStillBlocksWhatIsBelow) {
  TwoImages();
  Object::DestroyImmediate(b->GetComponent<Recorder>());
  Tap(kOverlap);
  EXPECT_EQ(journal.Take(), "");
}

// A gets the Up although the pointer is over B by then. B gets neither an Up nor a click, as the
// press did not begin there.
TEST_F(EventSystemTest, ReleaseGoesToThePressedElement) {
  TwoImages();
  Press(kOnlyA);
  Move(kOnlyB);
  Release(kOnlyB);
  EXPECT_EQ(journal.Take(), "A.Down A.Up");
}

// Only the place of release counts: going away and coming back still clicks, while letting go
// elsewhere gives the Up alone.
TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedElement) {
  TwoImages();
  Press(kOnlyA);
  Move(kNowhere);
  Move(kOnlyA);
  Release(kOnlyA);
  EXPECT_EQ(journal.Take(), "A.Down A.Up A.Click");
  Press(kOnlyA);
  Release(kNowhere);
  EXPECT_EQ(journal.Take(), "A.Down A.Up");
}

// Switching off during a press sends the pending Up, so the pressed element is not left waiting,
// but no click. The later Release finds nothing to end, and after switching on again a tap works
// from a fresh start.
TEST_F(EventSystemTest, SwitchingTheEventSystemOffEndsThePressWithoutAClick) {
  TwoImages();
  Press(kOnlyA);
  events.SetEnabled(false);
  Release(kOnlyA);
  EXPECT_EQ(journal.Take(), "A.Down A.Up");
  events.SetEnabled(true);
  Tap(kOnlyA);
  EXPECT_EQ(journal.Take(), "A.Down A.Up A.Click");
  Press(kOnlyB);  // still held when the engine goes: nothing may run on freed objects
}

// The true argument makes the recorders write Enter and Exit as well. Panel stays entered while
// the pointer is on its child Icon, so moving between them gives entries for Icon alone.
TEST_F(EventSystemTest, EnterAndExitFollowThePointer) {
  Object& panel = Element("Panel", canvasObject, {0, 0}, {500, 500});
  panel.AddComponent<Recorder>(journal, true);
  Image& icon = ImageAt("Icon", panel, {10, 10}, {50, 50});
  icon.gameObject().AddComponent<Recorder>(journal, true);
  // Gives the panel something to hit across its whole area. It is made after the icon and would
  // cover it, hence the move to first place.
  ImageAt("Backdrop", panel, {0, 0}, {500, 500}).transform().SetAsFirstSibling();
  Move({300, 300});
  EXPECT_EQ(journal.Take(), "Panel.Enter");
  Move({30, 30});
  EXPECT_EQ(journal.Take(), "Icon.Enter");
  Move({300, 300});
  EXPECT_EQ(journal.Take(), "Icon.Exit");
  Move(kNowhere);
  EXPECT_EQ(journal.Take(), "Panel.Exit");
}

// The three listeners append to one string, so it shows both that each ran once and that they ran
// in the order down, up, click.
TEST_F(EventSystemTest, EventTriggerHandsEventsToItsListeners) {
  auto& trigger = ImageAt("Step", canvasObject, {0, 0}, {100, 100}).gameObject().AddComponent<EventTrigger>();
  std::string seen;
  trigger.onPointerDown.AddListener(
      [&](PointerEventData& e) { seen += "down@" + std::to_string(int(e.position.x)); });
  trigger.onPointerUp.AddListener([&](PointerEventData&) { seen += " up"; });
  trigger.onPointerClick.AddListener([&](PointerEventData&) { seen += " click"; });
  Tap({40, 60});
  EXPECT_EQ(seen, "down@40 up click");
}

// Adds a button covering 100..300 by 100..200, so a tap at (150, 150) lands on it. The listener
// added here counts clicks, and tests that add their own listeners have this one in front unless
// they remove it.
class ButtonTest : public EventSystemTest {
 protected:
  ButtonTest() {
    image = &ImageAt("Button", canvasObject, {100, 100}, {200, 100});
    button = &image->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  Image* image;
  Button* button;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickRunsOnClick) {
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  Press({150, 150});
  Release(kNowhere);
  EXPECT_EQ(clicks, 1);
}

// The button is still hit and still the same component; it just goes to the Disabled state and
// does not run onClick.
TEST_F(ButtonTest, NotInteractableDoesNothing) {
  button->interactable = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->state(), Button::State::Disabled);
}

// A disabled component is passed over when a handler is looked for, so the events go up to the
// canvas. Once enabled, the button takes all of them and the canvas records nothing. This differs
// from interactable, which leaves the button as the handler.
TEST_F(ButtonTest, DisabledButtonIgnoresTapsAndAParentHandlerGetsThem) {
  canvasObject.AddComponent<Recorder>(journal);
  button->SetEnabled(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(journal.Take(), "Canvas.Down Canvas.Up Canvas.Click");
  button->SetEnabled(true);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(journal.Take(), "");
}

// The button's own interactable stays true throughout; the group on the canvas above is what stops
// it.
TEST_F(ButtonTest, GroupAboveThatIsNotInteractableStopsIt) {
  auto& group = canvasObject.AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  // A group that ignores its parents makes the button act again.
  image->gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

// The button must look at interactable again at the click: being interactable when pressed is not
// enough.
TEST_F(ButtonTest, TurnedOffDuringThePressGivesNoClick) {
  Press({150, 150});
  button->interactable = false;
  Release({150, 150});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ColourTintFollowsTheStateAndScaleTransitionRestores) {
  Press({150, 150});
  EXPECT_EQ(button->state(), Button::State::Pressed);
  Frame(1);  // the fade is over
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  Release({150, 150});
  Frame(1);
  // Checks only that the pressed colour is gone, since the pointer is still over the button and
  // the state it goes to may be another than normal.
  EXPECT_NE(image->tint(), button->colors.pressedColor);

  // The pressed scale multiplies the scale the image has at that moment, so 2 becomes 2 *
  // pressedScale. The release must bring back 2 and not assume 1. No extra frame is needed, unlike
  // the colour fade.
  button->transition = Button::Transition::Scale;
  image->transform().SetLocalScale({2, 2, 2});
  Press({150, 150});
  EXPECT_FLOAT_EQ(image->transform().localScale().x, 2 * button->pressedScale);
  Release({150, 150});
  EXPECT_FLOAT_EQ(image->transform().localScale().x, 2);
}

// The first tap runs the listeners present when it began: 1, then 2, although 1 has just removed
// 2. The listener added meanwhile waits for the second tap, which gives 1 and 3; the further one
// added then is not run yet.
TEST_F(ButtonTest, ListenersRunOnASnapshotAndCanBeRemoved) {
  std::vector<int> order;
  // Captured by reference because the first listener is made before the id of the second is known.
  int second = 0;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] {
    order.push_back(1);
    button->onClick.RemoveListener(second);  // still runs this time
    button->onClick.AddListener([&] { order.push_back(3); });
  });
  second = button->onClick.AddListener([&] { order.push_back(2); });
  Tap({150, 150});
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  Tap({150, 150});
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  // The id is already gone, which is reported as false and not as an error.
  EXPECT_FALSE(button->onClick.RemoveListener(second));
}

// Three listeners are in place: the fixture's counter, the one that throws, and another counter.
// Two clicks counted means that the exception stopped neither the ones before nor the one after
// it.
TEST_F(ButtonTest, ThrowingListenerIsLoggedAndTheOthersRun) {
  LogCapture log;
  button->onClick.AddListener([] { throw std::runtime_error("boom"); });
  button->onClick.AddListener([this] { ++clicks; });
  Tap({150, 150});
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(log.Contains("boom"));
  Frame();
}

// Throws on the press only, as it handles no other event.
class Thrower : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

// Both components sit on one object and the thrower was added first. The recorder still gets its
// Down, and the press goes on to its Up and click.
TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  Object& o = ImageAt("Bad", canvasObject, {0, 0}, {100, 100}).gameObject();
  o.AddComponent<Thrower>();
  o.AddComponent<Recorder>(journal);
  Tap({50, 50});
  EXPECT_TRUE(log.Contains("handler failed"));
  EXPECT_EQ(journal.Take(), "Bad.Down Bad.Up Bad.Click");
}

// The click handler destroys the object, button included, while its own event is being handled.
// After the first tap o and button are dangling, so the test goes on with canvasObject alone; the
// second tap goes to the empty place.
TEST_F(EventSystemTest, HandlerThatDestroysItsObjectEndsThePressQuietly) {
  Object& o = ImageAt("Gone", canvasObject, {0, 0}, {100, 100}).gameObject();
  auto& button = o.AddComponent<Button>();
  button.onClick.AddListener([&o] { Object::DestroyImmediate(&o); });
  Tap({50, 50});
  Tap({50, 50});
  EXPECT_EQ(canvasObject.childCount(), 0);
}

// Puts a collider in the world in front of a camera tagged MainCamera. Screen position (540, 960)
// is the centre, where the box at the origin appears. Its recorder writes to the same journal as
// the UI ones, so a test can see which side got the event.
class WorldTest : public EventSystemTest {
 protected:
  WorldTest() {
    Object& cam = Object::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    world = &Object::Create("Shuffle");
    world->AddComponent<BoxCollider2D>().SetSize({1, 1});  // 100 x 100 px at the screen centre
    world->AddComponent<Recorder>(journal);
  }
  Object* world;
};

TEST_F(WorldTest, ColliderGetsThePointerWhenNoUIIsThere) {
  Tap({540, 960});
  EXPECT_EQ(journal.Take(), "Shuffle.Down Shuffle.Up Shuffle.Click");
  // A hit on a world collider does not count here; the next test shows that a UI element does.
  EXPECT_FALSE(events.IsPointerOverGameObject());
}

// The cover spans 500..600 by 900..1000 and so hides the collider at the tapped point. The
// collider must get nothing, not even the release.
TEST_F(WorldTest, UITakesThePointerFirst) {
  ImageAt("Cover", canvasObject, {500, 900}, {100, 100}).gameObject().AddComponent<Recorder>(journal);
  Press({540, 960});
  EXPECT_TRUE(events.IsPointerOverGameObject());
  Release({540, 960});
  EXPECT_EQ(journal.Take(), "Cover.Down Cover.Up Cover.Click");
}

// The same rule as for UI elements: the pressed object gets the Up wherever the release happens,
// but a click needs the pointer to be over it.
TEST_F(WorldTest, ReleaseAwayFromTheColliderStillGoesToIt) {
  Press({540, 960});
  Release({100, 100});
  EXPECT_EQ(journal.Take(), "Shuffle.Down Shuffle.Up");
}

TEST_F(WorldTest, SwitchedOffColliderOrLayerOutsideTheMaskGetsNothing) {
  world->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Tap({540, 960});
  EXPECT_EQ(journal.Take(), "");
  world->GetComponent<BoxCollider2D>()->SetEnabled(true);
  // Clears bit 0 and leaves the other layers on, so the enabled collider is skipped because of its
  // layer alone.
  events.worldEventMask = ~1;  // the object is on layer 0
  Tap({540, 960});
  EXPECT_EQ(journal.Take(), "");
}

TEST_F(EventSystemTest, CameraCanvasIsHitThroughItsCamera) {
  Object& cam = Object::Create("UICamera");
  cam.transform().SetPosition({3, 0, -10});  // looks 300 px to the right
  auto& camera = cam.AddComponent<Camera>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = &camera;
  ImageAt("Cell", canvasObject, {100, 100}, {100, 100}).gameObject().AddComponent<Recorder>(journal);
  Frame();
  // The canvas follows its camera: screen positions stay as laid out.
  EXPECT_NEAR(canvasObject.transform().position().x, 3, 1e-5);
  // One pixel is 0.01 world units, so the camera's x of 3 stands for 300 px.
  EXPECT_NEAR(canvasObject.transform().localScale().x, 0.01f, 1e-6);
  Tap({150, 150});
  EXPECT_EQ(journal.Take(), "Cell.Down Cell.Up Cell.Click");
  // Just right of the cell, which spans 100..200, so a hit area that was shifted or too wide in
  // that direction would be noticed.
  Tap({250, 150});
  EXPECT_EQ(journal.Take(), "");
}

}  // namespace
}  // namespace uitest
