/*
 * Injects pointer and key events into the static Input calls, steps the engine and reads back what
 * a frame shows. Injected events wait until the next step, which applies them in order but lets a
 * button or key change at most once per frame; what follows a second change is left for later
 * frames. Most tests write the state as short flag strings, so a whole gesture reads as a list
 * with one entry per frame. Input and screen state belong to an engine, and the static calls reach
 * the newest one alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// "D", "H", "U" for down, held, up in this frame, "-" for none of them.
std::string Flags() {
  // The letters are added in a fixed order, so a frame with a press reads "DH": the button counts
  // as held from the very frame it goes down.
  std::string s;
  if (Input::GetMouseButtonDown(0)) s += "D";
  if (Input::GetMouseButton(0)) s += "H";
  if (Input::GetMouseButtonUp(0)) s += "U";
  return s.empty() ? "-" : s;
}

std::string KeyFlags(KeyCode key) {
  std::string s;
  if (Input::GetKeyDown(key)) s += "D";
  if (Input::GetKey(key)) s += "H";
  if (Input::GetKeyUp(key)) s += "U";
  return s.empty() ? "-" : s;
}

class InputTest : public ::testing::Test {
 protected:
  void Step() { engine.Step(kDt); }
  Engine engine;
};

TEST_F(InputTest, ButtonStatesFrameByFrame) {
  // Per frame, the events injected before it ('p' press, 'r' release), and the expected flags.
  struct Case {
    const char* name;
    // Entry i is injected before frame i, and flags needs one entry for each of these. An empty
    // string is a frame without input, used to let postponed events come out.
    std::vector<std::string> events;
    std::vector<std::string> flags;
  } cases[] = {
      {"press, hold, release", {"p", "", "r", ""}, {"DH", "H", "U", "-"}},
      {"press and release in one frame", {"pr", "", ""}, {"DH", "U", "-"}},
      {"tap, tap again in one frame", {"prp", "", "", ""}, {"DH", "U", "DH", "H"}},
      {"release then press in one frame", {"p", "rp", "", ""}, {"DH", "U", "DH", "H"}},
      {"two taps in one frame", {"prpr", "", "", "", ""}, {"DH", "U", "DH", "U", "-"}},
      {"release without a press", {"r", ""}, {"-", "-"}},
      {"second press while held", {"p", "p", "r"}, {"DH", "H", "U"}},
  };
  for (const Case& c : cases) {
    // While this engine lives, the static Input calls go to it and not to the fixture's engine, so
    // nothing postponed by one case leaks into the next.
    Engine fresh;  // each case from a clean state
    std::vector<std::string> seen;
    for (const std::string& frame : c.events) {
      // Traced for "prp": frame 0 takes the press (DH), the release waits for frame 1 (U), the
      // second press for frame 2 (DH), and frame 3 merely holds (H).
      for (char e : frame) {
        if (e == 'p') Input::InjectPointerDown({100, 200});
        if (e == 'r') Input::InjectPointerUp({100, 200});
      }
      fresh.Step(kDt);
      seen.push_back(Flags());
    }
    EXPECT_EQ(seen, c.flags) << c.name;
  }
}

TEST_F(InputTest, EveryReaderOfAFrameSeesTheSameState) {
  // An Input-phase system that runs before the input's own step, a component's Update, and a
  // read after the frame all see the same frame.
  std::vector<std::string> early, update, after;
  engine.AddSystem(FramePhase::Input, [&] { early.push_back(Flags()); });
  struct Reader : Component {
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back(Flags()); }
  };
  // The log pointer is set before the first step, so Update finds it filled in when it first runs.
  Object::Create("reader").AddComponent<Reader>().log = &update;
  Input::InjectPointerDown({1, 1});
  Input::InjectPointerUp({1, 1});
  for (int i = 0; i < 3; ++i) {
    Step();
    after.push_back(Flags());
  }
  const std::vector<std::string> expected{"DH", "U", "-"};
  EXPECT_EQ(early, expected);
  EXPECT_EQ(update, expected);
  EXPECT_EQ(after, expected);
}

TEST_F(InputTest, PositionFollowsPressMovesAndRelease) {
  Input::InjectPointerMove({10, 20});  // the mouse hovering
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  Input::InjectPointerDown({100, 200});
  Input::InjectPointerMove({150, 250});
  Step();
  EXPECT_EQ(Flags(), "DH");
  EXPECT_EQ(Input::mousePosition(), Vector3(150, 250, 0));
  Input::InjectPointerMove({300, 400});
  // Without a position the release happens at the last known one, here the {300, 400} of the move
  // before it.
  Input::InjectPointerUp();  // released where it is
  Step();
  EXPECT_EQ(Flags(), "U");
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
  // Events not yet applied do not show until the next frame.
  Input::InjectPointerDown({5, 5});
  EXPECT_EQ(Flags(), "U");
  Step();
  EXPECT_EQ(Flags(), "DH");
  EXPECT_EQ(Input::mousePosition(), Vector3(5, 5, 0));
}

TEST_F(InputTest, ThePathHoldsEveryPositionOfTheFrameInOrder) {
  using Path = std::vector<Vector2>;
  Input::InjectPointerMove({10, 20});  // hovering before the press is no part of it
  Input::InjectPointerDown({100, 200});
  Input::InjectPointerMove({150, 250});
  Input::InjectPointerMove({150, 250});  // a repeat adds nothing
  Input::InjectPointerMove({200, 200});
  Step();
  // The path starts at the press, so the hover point is left out, and it ends where
  // mousePosition() stands.
  EXPECT_EQ(Input::pointerPath(), (Path{{100, 200}, {150, 250}, {200, 200}}));
  Step();
  EXPECT_EQ(Input::pointerPath(), (Path{{200, 200}})) << "standing still: where it stands";
  Input::InjectPointerMove({300, 300});
  Input::InjectPointerUp({320, 300});
  Step();
  EXPECT_EQ(Flags(), "U");
  // Starting at {200, 200}, where the last frame ended, joins the paths of successive frames
  // without a gap, so a fast drag can be followed across cells.
  EXPECT_EQ(Input::pointerPath(), (Path{{200, 200}, {300, 300}, {320, 300}})) << "from the last frame's end";
}

TEST_F(InputTest, SplitReleaseKeepsTheReleasePosition) {
  Input::InjectPointerDown({100, 100});
  Input::InjectPointerMove({200, 200});
  Input::InjectPointerUp({300, 300});
  Step();
  // The release is put off to the next frame and takes its position with it; until then the
  // pointer stays at the last move, {200, 200}.
  EXPECT_EQ(Input::mousePosition(), Vector3(200, 200, 0));
  Step();
  EXPECT_EQ(Flags(), "U");
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 300, 0));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  Input::SetMultiTouchEnabled(false);
  EXPECT_FALSE(Input::multiTouchEnabled());
  Input::InjectPointerDown({100, 100}, 1);
  Step();
  Input::InjectPointerDown({900, 900}, 2);
  Input::InjectPointerMove({950, 950}, 2);
  Input::InjectPointerMove({120, 130}, 1);
  Step();
  EXPECT_EQ(Flags(), "H");
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 130, 0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Movement since the previous frame: 120 - 100 = 20 and 130 - 100 = 30. Finger 2's events leave
  // no trace in it.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 30));

  Input::InjectPointerUp({950, 950}, 2);  // the ignored finger lifts: nothing happens
  Step();
  EXPECT_EQ(Flags(), "H");
  // Goes down before finger 1 lifts, in the same frame, so it is ignored until it is pressed anew,
  // even though it is soon the only finger left.
  Input::InjectPointerDown({700, 700}, 2);
  Input::InjectPointerUp({120, 130}, 1);
  Input::InjectPointerMove({710, 710}, 2);
  Step();
  EXPECT_EQ(Flags(), "U");
  // A lifted finger is still listed in the frame of its release, and is gone from the next one.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 130, 0)) << "finger 2 went down while 1 held it";
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::InjectPointerDown({800, 800}, 2);  // a fresh press: now it is the pointer
  Step();
  EXPECT_EQ(Flags(), "DH");
  EXPECT_EQ(Input::mousePosition(), Vector3(800, 800, 0));
}

TEST_F(InputTest, WithMultiTouchOnOtherFingersAreTouchesOnly) {
  ASSERT_TRUE(Input::multiTouchEnabled());
  Input::InjectPointerDown({100, 100}, 7);
  Input::InjectPointerDown({500, 500}, 8);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  // The mouse position follows finger 7, the first one down; finger 8 shows up in the touch list
  // alone.
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));
  Input::InjectPointerMove({510, 500}, 8);
  Input::InjectPointerUp({100, 100}, 7);
  Step();
  EXPECT_EQ(Flags(), "U");
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // With finger 7 gone, finger 8 moves from index 0's neighbour to index 0, so a touch is to be
  // recognised by its fingerId and not by its index.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Flags(), "-") << "a finger still down is not a new press";

  Input::SetMultiTouchEnabled(false);  // switched off mid-gesture: the extra finger goes
  // The switch works at once, with no step in between.
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheMouseIsNotATouch) {
  // With no finger id given, the event counts as the mouse: it drives the button but adds no
  // touch.
  Input::InjectPointerDown({1, 1});
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  LogCapture log;
  // Asking for a touch that is not there logs a message and returns one marked Canceled.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(log.Contains("GetTouch"));
}

TEST_F(InputTest, BackKeyIsEscape) {
  EXPECT_EQ(KeyCode::Back, KeyCode::Escape);
  // The script's "key back": down and up together, split over two frames.
  Input::InjectKeyDown(KeyCode::Back);
  Input::InjectKeyUp(KeyCode::Back);
  Step();
  EXPECT_EQ(KeyFlags(KeyCode::Escape), "DH");
  EXPECT_EQ(KeyFlags(KeyCode::Space), "-");
  Step();
  EXPECT_EQ(KeyFlags(KeyCode::Back), "U");
  Step();
  EXPECT_EQ(KeyFlags(KeyCode::Back), "-");

  // A held key repeating does not go down again.
  Input::InjectKeyDown(KeyCode::A);
  Step();
  // A second down without an up between them, as key repeat sends it; the key stays held and D
  // does not come back.
  Input::InjectKeyDown(KeyCode::A);
  Step();
  EXPECT_EQ(KeyFlags(KeyCode::A), "H");
}

TEST_F(InputTest, EachEngineHasItsOwnInput) {
  Input::InjectPointerDown({1, 1});
  Step();
  Screen::SetSize(720, 1280);
  {
    // Starts with no button down and the default screen size, and its end hands the static calls
    // back to the fixture's engine, whose press and 720 width are unchanged.
    Engine other;
    EXPECT_EQ(Flags(), "-");
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  }
  EXPECT_EQ(Flags(), "DH");
  EXPECT_EQ(Screen::width(), 720);
}

}  // namespace
}  // namespace engine
