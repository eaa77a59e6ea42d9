// The script player on a tiny scene: a button in an overlay canvas and a probe that writes down
// what Input reports each frame. Frames run through the engine's frame runner, as in the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"

namespace glm {
// Readable failures for design points.
inline void PrintTo(const vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace glm

namespace app {
namespace {

using engine::Object;
using engine::Vector2;

// One frame as the probe saw it. Frames count from 1 in a fresh engine, so the default `frame` of
// 0 matches no recorded frame.
struct Seen {
  int frame = 0;
  bool down = false, held = false, up = false, back = false, backUp = false;
  Vector2 position{0, 0};
};

class Probe : public engine::Component {
 public:
  // Keeps a reference, not a copy: the vector must stay in place for as long as frames run, which
  // is why the fixture clears its log between cases and never replaces it.
  explicit Probe(std::vector<Seen>& log) : log_(log) {}
  void Update() override {
    const auto p = engine::Input::mousePosition();
    // Appends one record per Update, so the log is in frame order and a flag that lasts a single
    // frame appears in exactly one record.
    log_.push_back({engine::Time::frameCount(),
                    engine::Input::GetMouseButtonDown(0),
                    engine::Input::GetMouseButton(0),
                    engine::Input::GetMouseButtonUp(0),
                    engine::Input::GetKeyDown(engine::KeyCode::Back),
                    engine::Input::GetKeyUp(engine::KeyCode::Back),
                    {p.x, p.y}});
  }

 private:
  std::vector<Seen>& log_;
};

// Feeds the player around each frame, as the program's backend does.
struct PlayerBackend final : engine::Backend {
  explicit PlayerBackend(ScriptPlayer& p) : player(p) {}
  // Runs the player before the scene updates, so a command's input is seen by the probe in the
  // same frame. It returns true every time, so a run ends through the player or the frame limit
  // and not from here.
  bool PollEvents() override {
    player.BeforeFrame();
    return true;
  }
  void Present() override { player.AfterFrame(); }
  ScriptPlayer& player;
};

// The button "Canvas/Panel/Play": 200x100, its centre 200 right of and 300 below the screen's.
const Vector2 kPlayCentre{740, 660};

class ScriptPlayerTest : public ::testing::Test {
 protected:
  ScriptPlayerTest() { Fresh(); }

  // A new engine with the scene, so that every case starts at frame 1.
  void Fresh() {
    // Order matters: the player holds a raw pointer to the renderer, and the renderer was built on
    // the engine, so they go in that order. The engine is reset on its own line because assigning
    // the new one directly would construct it while the old one still existed. The swipe and ready
    // functions are left alone, so a test can play a second script with the same ones.
    player.reset();
    renderer.reset();
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    // Frame numbers start again at 1 with the new engine; a leftover record would be found first
    // by At and give the previous run's input.
    seen.clear();
    clicks = 0;
    Object& canvas = Object::CreateUI("Canvas", nullptr);
    canvasObject = &canvas;
    canvas.AddComponent<engine::Canvas>();
    Object& panel = Object::CreateUI("Panel", &canvas);
    panel.rectTransform()->SetSizeDelta({1080, 1920});
    Object& play = Object::CreateUI("Play", &panel);
    play.rectTransform()->SetSizeDelta({200, 100});
    // Offsets count from the centre of the 1080x1920 design screen with y upwards: 540 + 200 = 740
    // and 960 - 300 = 660, which is kPlayCentre.
    play.rectTransform()->SetAnchoredPosition({200, -300});
    play.AddComponent<engine::Image>();
    button = &play.AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Object& hidden = Object::CreateUI("Hidden", &panel);
    hidden.AddComponent<engine::Image>();
    // Inactive on purpose: it is there to be found by path and then refused by a tap.
    hidden.SetActive(false);
    Object::Create("EventSystem").AddComponent<engine::EventSystem>();
    Object::Create("Probe").AddComponent<Probe>(seen);
  }

  // Plays the script to its end (at most maxFrames frames).
  engine::RunResult Play(const std::string& text, int maxFrames = 400) {
    // A script that does not parse fails the test but does not stop it; whatever commands came
    // back are still played.
    ScriptParse parsed = ParseScript(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // Kept in the fixture, not in this function, so that tests can ask for finished(), failed()
    // and error() after the run. The name given here is the one that opens every error message.
    player = std::make_unique<ScriptPlayer>(parsed.commands, "demo.txt");
    // Left unset, the swipe function makes a swipe command fail; in the same way a screenshot
    // fails without the renderer below. Tests rely on both.
    if (swipe) player->SetSwipePath(swipe, ready);
    if (renderer) player->SetRenderer(renderer.get());
    PlayerBackend backend(*player);
    engine::ManualClock clock;
    return engine::RunFrames(*engine, clock, &backend, maxFrames);
  }
  const Seen& At(int frame) {
    for (const Seen& s : seen)
      if (s.frame == frame) return s;
    // A missing frame is reported as a failure, and a static blank record is returned so that the
    // reference stays valid and the remaining checks can still run.
    ADD_FAILURE() << "no frame " << frame;
    static Seen none;
    return none;
  }
  // Takes a pointer to one of the flags, such as &Seen::up, and lists the frames where it was set.
  // Comparing the whole list also catches a press or release that happens twice.
  std::vector<int> FramesWhere(bool Seen::*flag) const {
    std::vector<int> out;
    for (const Seen& s : seen)
      if (s.*flag) out.push_back(s.frame);
    return out;
  }

  std::unique_ptr<engine::Engine> engine;
  std::vector<Seen> seen;
  Object* canvasObject = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
  // Maps a word to the screen points of its letters; an empty result means the word cannot be
  // spelled.
  SwipePathFunction swipe;
  // Given those points, tells whether the wheel takes input. While it is empty, a swipe presses in
  // its first frame.
  SwipeReadyFunction ready;
  std::unique_ptr<engine::Renderer> renderer;  // goes before the engine
  // Declared last so that it is destroyed first, before the renderer it points to.
  std::unique_ptr<ScriptPlayer> player;
};

TEST_F(ScriptPlayerTest, PressMoveAndReleaseReachInputOneFrameEach) {
  auto run = Play("press 100 200\nmove 300 400\nrelease\n");
  EXPECT_EQ(run.reason, engine::RunEnd::Quit) << "the run ends after the last command";
  EXPECT_EQ(run.frames, 3);
  EXPECT_TRUE(player->finished());
  EXPECT_FALSE(player->failed());
  const Seen& f1 = At(1);
  // The press frame reports both down and held; the frame after it reports held alone, and the
  // release frame reports up without held.
  EXPECT_TRUE(f1.down && f1.held);
  EXPECT_EQ(f1.position, Vector2(100, 200));
  const Seen& f2 = At(2);
  EXPECT_TRUE(!f2.down && f2.held && !f2.up);
  EXPECT_EQ(f2.position, Vector2(300, 400));
  const Seen& f3 = At(3);
  EXPECT_TRUE(f3.up && !f3.held);
  EXPECT_EQ(f3.position, Vector2(300, 400)) << "a bare release lets go where the pointer is";
}

TEST_F(ScriptPlayerTest, WaitIdlesRoundedSixtiethsOfASecond) {
  struct Case {
    const char* wait;
    int releaseFrame;
  };
  // The press takes frame 1 and a wait of n frames puts the release in frame 2 + n. 0.01 s is 0.6
  // of a frame and rounds to 1, giving frame 3; 0.025 s is 1.5 frames and rounds up to 2, giving
  // frame 4; 0 adds no frame at all.
  for (const Case& c : {Case{"0", 2}, Case{"0.01", 3}, Case{"0.5", 32}, Case{"1.5", 92}, Case{"0.025", 4}}) {
    Fresh();
    Play(std::string("press 10 10\nwait ") + c.wait + "\nrelease\n");
    EXPECT_EQ(FramesWhere(&Seen::down), std::vector<int>{1}) << c.wait;
    EXPECT_EQ(FramesWhere(&Seen::up), std::vector<int>{c.releaseFrame}) << "wait " << c.wait;
  }
}

TEST_F(ScriptPlayerTest, ALongWaitCostsNothingUpFront) {
  // Eleven days of frames: made one by one as they are played, or the run never starts.
  auto run = Play("press 10 10\nwait 1000000\nrelease\n", 50);
  // The wait amounts to 60 million frames, so reaching the limit of 50 shows that the run started
  // and was still waiting.
  EXPECT_EQ(run.reason, engine::RunEnd::FrameLimit);
  EXPECT_EQ(run.frames, 50);
  EXPECT_FALSE(player->finished());
  EXPECT_TRUE(FramesWhere(&Seen::up).empty());
}

TEST_F(ScriptPlayerTest, KeyBackIsDownForOneFrameThenUp) {
  // The wait adds three frames after the key, so a second down or up would show in the lists
  // below.
  Play("key back\nwait 0.05\n");
  EXPECT_EQ(FramesWhere(&Seen::back), std::vector<int>{1});
  EXPECT_EQ(FramesWhere(&Seen::backUp), std::vector<int>{2});
}

TEST_F(ScriptPlayerTest, TapPressesAndReleasesOverTheButtonsCentre) {
  // The first command runs before any layout pass has placed the canvas.
  auto run = Play("tap Canvas/Panel/Play\n");
  EXPECT_FALSE(player->failed()) << player->error();
  // One frame for the press and one for the release; the click is counted only if both land on the
  // button.
  EXPECT_EQ(run.frames, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(At(1).down);
  EXPECT_EQ(At(1).position, kPlayCentre);
  EXPECT_TRUE(At(2).up);
  EXPECT_EQ(At(2).position, kPlayCentre);
}

TEST_F(ScriptPlayerTest, TapFindsWhereTheLayoutPutsTheObjectBeforeTheFirstLayoutPass) {
  // A row of two 100-pixel cells, 400 wide and centred 400 above the screen's centre: the second
  // cell's centre is 150 right of the row's left edge once laid out.
  Object& row = Object::CreateUI("Row", canvasObject);
  row.rectTransform()->SetSizeDelta({400, 100});
  row.rectTransform()->SetAnchoredPosition({0, 400});
  auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
  // The cells keep their own 100 pixels and are packed from the left instead of being stretched or
  // spread over the row's 400.
  group.childControlWidth = group.childControlHeight = false;
  group.childForceExpandWidth = group.childForceExpandHeight = false;
  for (const char* name : {"A", "B"}) {
    Object& cell = Object::CreateUI(name, &row);
    cell.rectTransform()->SetSizeDelta({100, 100});
    cell.AddComponent<engine::Image>();
  }
  Play("tap Canvas/Row/B\n");
  EXPECT_FALSE(player->failed()) << player->error();
  // The row's left edge is 540 - 200 = 340, so the second cell's centre is 340 + 150 = 490, at
  // height 960 + 400 = 1360. Without a layout pass the cell would still be at the row's centre, x
  // = 540.
  EXPECT_EQ(At(1).position, Vector2(490, 1360));
}

TEST_F(ScriptPlayerTest, QuitEndsTheRunAndSkipsTheRest) {
  auto run = Play("press 5 5\nquit\nrelease\n");
  EXPECT_EQ(run.reason, engine::RunEnd::Quit);
  // The press fills frame 1 and quit adds no frame of its own.
  EXPECT_EQ(run.frames, 1);
  EXPECT_TRUE(FramesWhere(&Seen::up).empty());
  EXPECT_FALSE(player->failed());
}

TEST_F(ScriptPlayerTest, FailingCommandsStopTheRunWithOneLine) {
  struct Case {
    const char* script;
    int frames;  // frames run before the failure stops it
    const char* error;
  };
  const Case cases[] = {
      {"wait 0.05\ntap Canvas/Missing\nrelease\n", 3,
       "demo.txt, line 2: tap: no object at 'Canvas/Missing' (a path of names from a scene root)"},
      {"tap Panel/Play\n", 1,
       "demo.txt, line 1: tap: no object at 'Panel/Play' (a path of names from a scene root)"},
      {"# first\ntap Canvas/Panel/Hidden\n", 1,
       "demo.txt, line 2: tap: the object at 'Canvas/Panel/Hidden' is not active"},
      {"swipe DOG\n", 1, "demo.txt, line 1: swipe needs the play screen"},
      {"screenshot shot.png\n", 1, "demo.txt, line 1: screenshot needs a renderer"},
      // What the script holds is shown escaped: no terminal escape reaches the terminal or the log.
      {"tap \"Canvas/\x1b[2J\x1b]0;owned\x07\xff\"\n", 1,
       "demo.txt, line 1: tap: no object at 'Canvas/\\x1b[2J\\x1b]0;owned\\x07\\xff' (a path of names from a "
       "scene root)"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a message logged by an earlier script cannot satisfy the
    // check.
    engine::LogCapture log;
    auto run = Play(c.script);
    EXPECT_TRUE(player->failed()) << c.script;
    EXPECT_EQ(player->error(), c.error);
    EXPECT_TRUE(log.Contains(c.error)) << c.script;
    EXPECT_EQ(run.reason, engine::RunEnd::Quit);
    EXPECT_EQ(run.frames, c.frames) << c.script;
    EXPECT_TRUE(FramesWhere(&Seen::up).empty()) << "nothing after the failure runs: " << c.script;
    Fresh();
  }
}

TEST_F(ScriptPlayerTest, AHugeWordIsCutInTheMessage) {
  engine::LogCapture log;
  Play("tap " + std::string(1 << 20, 'x') + "\n");
  ASSERT_TRUE(player->failed());
  // Only the first 80 bytes are shown, followed by the full length: 1 << 20 is 1048576.
  EXPECT_EQ(player->error(), "demo.txt, line 1: tap: no object at '" + std::string(80, 'x') +
                                 "… (1048576 bytes)' (a path of names from a scene root)");
}

// A name with blanks and quotes, as the shop's offers have, is reached by a quoted path.
TEST_F(ScriptPlayerTest, TapReachesANameWithBlanksAndQuotes) {
  Object& special = Object::CreateUI("VORLU'S \"SPECIAL\"", canvasObject);
  special.rectTransform()->SetSizeDelta({100, 100});
  // Puts this button at (240, 1460), well clear of Play, so the zero clicks below show that the
  // tap reached the right one.
  special.rectTransform()->SetAnchoredPosition({-300, 500});
  special.AddComponent<engine::Image>();
  int bought = 0;
  special.AddComponent<engine::Button>().onClick.AddListener([&] { ++bought; });
  Play(R"(tap "Canvas/VORLU'S \"SPECIAL\"")"
       "\n");
  EXPECT_FALSE(player->failed()) << player->error();
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptPlayerTest, SwipePressesOnTheFirstLetterMovesOverEachAndReleasesOnTheLast) {
  swipe = [](const std::string& word) -> std::vector<Vector2> {
    if (word != "DOG") return {};
    return {{100, 100}, {500, 100}, {500, 500}};
  };
  auto run = Play("swipe DOG\n");
  ASSERT_FALSE(player->failed()) << player->error();
  const int k = ScriptPlayer::kSwipeFramesPerLetter;
  // One frame for the press on D, k frames of movement to each of the two other letters, and one
  // for the release.
  EXPECT_EQ(run.frames, 1 + 2 * k + 1);
  EXPECT_TRUE(At(1).down);
  EXPECT_EQ(At(1).position, Vector2(100, 100));
  // The pointer moves in even steps: half way from x = 100 to x = 500 is 300. The exact match
  // needs kSwipeFramesPerLetter to be even, since k / 2 drops the remainder.
  EXPECT_EQ(At(1 + k / 2).position, Vector2(300, 100)) << "half way to the second letter";
  EXPECT_EQ(At(1 + k).position, Vector2(500, 100));
  EXPECT_EQ(At(1 + 2 * k).position, Vector2(500, 500));
  EXPECT_TRUE(At(1 + 2 * k).held);
  EXPECT_EQ(FramesWhere(&Seen::up), std::vector<int>{2 + 2 * k});

  Fresh();
  Play("swipe CAT\n");
  EXPECT_EQ(player->error(), "demo.txt, line 1: swipe: 'CAT' cannot be spelled on the wheel");
}

// A swipe on a wheel that does not take input yet, or whose letters still move, would spell
// some other word; it waits for the wheel, and says so when it never comes.
TEST_F(ScriptPlayerTest, SwipeWaitsForTheWheelToTakeInputAndHoldStill) {
  const int k = ScriptPlayer::kSwipeFramesPerLetter;
  // Letters still moving (the shuffle before the first frame): pressed where they come to rest.
  int looks = 0;
  swipe = [&](const std::string&) -> std::vector<Vector2> {
    ++looks;
    // The looks give x = 50, 100, 100. The second and third agree, which is what counts as holding
    // still, so the press falls in frame 3.
    const float x = looks < 3 ? 50.0f * static_cast<float>(looks) : 100.0f;  // settles at the third look
    return {{x, 100}, {500, 100}};
  };
  ready = [](const std::vector<Vector2>&) { return true; };
  auto run = Play("swipe DO\n");
  ASSERT_FALSE(player->failed()) << player->error();
  EXPECT_EQ(FramesWhere(&Seen::down), std::vector<int>{3});
  EXPECT_EQ(At(3).position, Vector2(100, 100)) << "pressed where the letter came to rest";
  EXPECT_EQ(run.frames, 3 + k + 1);

  // A wheel that does not take input yet: the press waits for it.
  Fresh();
  swipe = [](const std::string&) -> std::vector<Vector2> { return {{100, 100}, {500, 100}}; };
  int asked = 0;
  // The first look has nothing to compare with, so the first question comes in frame 2. Frames 2,
  // 3 and 4 are refused and the fourth question, in frame 5, is granted.
  ready = [&](const std::vector<Vector2>&) { return ++asked > 3; };  // asked once the letters hold still
  run = Play("swipe DO\n");
  ASSERT_FALSE(player->failed()) << player->error();
  EXPECT_EQ(FramesWhere(&Seen::down), std::vector<int>{5});
  EXPECT_EQ(run.frames, 5 + k + 1);

  Fresh();
  looks = 0;
  ready = [](const std::vector<Vector2>&) { return false; };
  engine::LogCapture log;
  // The limit is raised because ten seconds at sixty frames each is more than the default 400
  // frames, and the run would end at the limit before the swipe gave up.
  run = Play("wait 0.05\nswipe DO\n", 2000);
  EXPECT_EQ(player->error(), "demo.txt, line 2: swipe: the wheel did not take input within 10 s");
  EXPECT_EQ(run.reason, engine::RunEnd::Quit);
  EXPECT_TRUE(FramesWhere(&Seen::down).empty());
  // The three frames of the wait command come first; the time allowed for the wheel is counted
  // from the swipe itself.
  EXPECT_EQ(run.frames, 3 + ScriptPlayer::kSwipeWaitFrames);
}

TEST_F(ScriptPlayerTest, ScreenshotWritesThisFrameAsPng) {
  Object& cam = Object::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>();
  renderer = std::make_unique<engine::Renderer>(*engine, engine::CreateHeadlessBackend(108, 192));
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("script_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "shot.png").string();

  auto run = Play("wait 0.05\nscreenshot " + file + "\n");
  EXPECT_FALSE(player->failed()) << player->error();
  EXPECT_EQ(run.frames, 4) << "the screenshot takes a frame of its own";
  std::ifstream in(file, std::ios::binary);
  // Zeroed, so that a file that cannot be opened or is too short fails the comparison instead of
  // reading uninitialised bytes.
  char magic[4] = {};
  in.read(magic, 4);
  // A PNG file starts with a non-text byte and then the letters PNG, so the comparison skips the
  // first byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  Fresh();
  // Fresh destroyed the previous renderer together with its engine, so a new one has to be built
  // on the new engine.
  renderer = std::make_unique<engine::Renderer>(*engine, engine::CreateHeadlessBackend(108, 192));
  engine::LogCapture log;
  // The directories "no/such" were never created, so the file cannot be opened for writing.
  Play("screenshot " + (dir / "no" / "such" / "dir.png").string() + "\n");
  EXPECT_TRUE(player->failed()) << "a screenshot that was not written is not a success";
  EXPECT_NE(player->error().find("line 1: screenshot"), std::string::npos) << player->error();
  std::filesystem::remove_all(dir);
}

TEST_F(ScriptPlayerTest, FindByPathStartsAtARootAndPrefersActiveObjects) {
  // An inactive root of the same name made first does not hide the active one.
  Object& ghost = Object::CreateUI("Canvas", nullptr);
  Object& ghostPanel = Object::CreateUI("Panel", &ghost);
  Object::CreateUI("Play", &ghostPanel);
  // Without the preference for active objects, this root could be matched first and the lookup
  // would return its own Play.
  ghost.SetActive(false);
  Object* play = &button->gameObject();
  struct Case {
    const char* path;
    Object* expected;
  };
  // Extra slashes at the start, middle or end are ignored, but no level may be left out:
  // 'Canvas/Play' skips Panel and finds nothing. An empty path also gives null.
  const Case cases[] = {
      {"Canvas/Panel/Play", play},
      {"/Canvas//Panel/Play/", play},
      {"Panel/Play", nullptr},
      {"Canvas/Play", nullptr},
      {"", nullptr},
      {"Canvas/Panel/Play/Deeper", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptPlayer::FindByPath(c.path), c.expected) << c.path;
}

TEST_F(ScriptPlayerTest, WorldObjectsArePlacedThroughTheMainCamera) {
  Object& thing = Object::Create("Thing");
  thing.transform().SetPosition({2, 3, 0});
  Vector2 p;
  // With no main camera a world position cannot be turned into a screen point, and the function
  // reports that by returning false.
  EXPECT_FALSE(ScriptPlayer::ScreenPoint(thing, p)) << "no camera yet";
  Object& cam = Object::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>();
  ASSERT_TRUE(ScriptPlayer::ScreenPoint(thing, p));
  // The camera looks at the origin, which lands on the screen's centre (540, 960). At 100 design
  // pixels per world unit, (2, 3) becomes (540 + 200, 960 + 300).
  EXPECT_NEAR(p.x, 740, 0.01);
  EXPECT_NEAR(p.y, 1260, 0.01);
}

}  // namespace
}  // namespace app
