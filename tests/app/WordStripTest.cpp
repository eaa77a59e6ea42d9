// End to end: level 1's words spelled on the wheel of the game scene fly into their board cells,
// through the swipe, the word check and the strip; then the same through the program's script.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/board/MapCtrl.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/swipe/DrawLine.h"
#include "game/theme/ThemeMessage.h"
#include "game/ui/UIManager.h"
#include "game/words/ShowWord.h"
#include "game/words/TextBox.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

using engine::Object;
using Strings = std::vector<std::string>;

class WordStripTest : public GameSceneTest {
 protected:
  WordStripTest() : GameSceneTest(platform::java::Recording::On) {}
  Object& Board() { return *Object::Find("Play/PlayCanvas/Board"); }
  Object& Strip() { return *Object::Find("Play/PlayCanvas/ShowWord"); }
  // The letters that flew into a cell (its children after the template's three).
  Strings Landed(const std::string& cell) {
    Strings out;
    Object* c = Board().FindChild(cell);
    if (!c) return {"no cell " + cell};
    for (int i = 3; i < c->childCount(); ++i)
      if (auto* box = c->GetChild(i).GetComponent<game::TextBox>())
        out.push_back(box->_textMeshProUGUI->text);
    return out;
  }
  void Spell(const std::string& word) {
    const auto path = app::SwipePath(word);
    ASSERT_EQ(path.size(), word.size()) << word;
    Swipe(path);
  }
  // The frame's colour beside the letter, near the right edge of a cell.
  engine::Color BesideTheLetter(const std::string& cell) {
    Object& c = *Board().FindChild(cell);
    engine::Canvas* canvas = engine::Canvas::Of(c);
    const engine::Vector2 centre = canvas->WorldToScreenPoint(c.transform().position());
    const float halfWidth = c.rectTransform()->rect().width * c.transform().lossyScale().x / 2;
    auto& backend = renderer->backend();
    const auto v = engine::Viewport::For(backend.outputWidth(), backend.outputHeight());
    const engine::Vector2 p = v.DesignToOutput(centre + engine::Vector2(0.76f * halfWidth, 0));
    std::vector<std::uint32_t> px;
    if (!backend.ReadPixels({static_cast<int>(p.x), static_cast<int>(p.y), 1, 1}, px))
      return {-1, -1, -1, -1};
    const std::uint32_t u = px[0];
    return {((u >> 16) & 0xFF) / 255.0f, ((u >> 8) & 0xFF) / 255.0f, (u & 0xFF) / 255.0f, 1};
  }
  static bool Close(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
  }
};

// What it draws, at each phone size.
class WordStripTestOnPhones : public ScreenSizes<WordStripTest> {};
INSTANTIATE_TEST_SUITE_P(Screens, WordStripTestOnPhones, ::testing::ValuesIn(kPhoneScreens), ScreenName);

TEST_P(WordStripTestOnPhones, LevelOnesWordsSpelledOnTheWheelFillTheirCells) {
  UseHeadlessRenderer();
  LoadGameSceneInPlay();
  Seconds(1.0f);
  ASSERT_EQ(Board().childCount(), 5);
  const engine::Color theme = game::ThemeMessage::Instance->color;
  EXPECT_FALSE(Close(BesideTheLetter("11"), theme)) << "an empty cell shows its own face";

  Spell("DOG");
  Seconds(1.2f);
  EXPECT_EQ(Landed("01"), Strings{"D"});
  EXPECT_EQ(Landed("11"), Strings{"O"});
  EXPECT_EQ(Landed("21"), Strings{"G"});
  EXPECT_TRUE(Landed("10").empty());
  EXPECT_TRUE(game::DrawLine::Instance->_canTouch) << "GOD is left to find";

  Spell("GOD");
  Seconds(1.5f);
  EXPECT_EQ(Landed("10"), Strings{"G"});
  EXPECT_EQ(Landed("11"), (Strings{"O", "O"}));
  EXPECT_EQ(Landed("12"), Strings{"D"});
  EXPECT_EQ(Strip().childCount(), 0);
  EXPECT_FALSE(game::DrawLine::Instance->_canTouch) << "the level is over";
  for (const char* cell : {"01", "10", "11", "12", "21"})
    EXPECT_TRUE(Close(BesideTheLetter(cell), theme)) << "cell " << cell << " shows its landed letter";
}

TEST_F(WordStripTest, TheLevelOneScriptRunsHeadlessAndSavesTheFilledBoard) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("wordwheel_strip_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path shot = dir / "level1.png";
  std::ostringstream out, err;
  const int code =
      app::RunProgram({"--headless", "--data-dir", (dir / "data").string(), "--seed", "7", "--script",
                       std::string(WW_FIXTURE_DIR) + "/../app/scripts/level1_all_words.script",
                       "--screenshot", shot.string()},
                      out, err);
  EXPECT_EQ(code, 0) << err.str();
  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 960);

  // The filled board in the picture: beside each letter, its tile's theme colour. Where the cells
  // are comes from the same scene, loaded here.
  UseNullRenderer();
  LoadGameSceneInPlay();
  Seconds(1.0f);
  const engine::Color theme = game::ThemeMessage::Instance->color;
  const auto view = engine::Viewport::For(image->w, image->h);
  for (const char* name : {"01", "10", "11", "12", "21"}) {
    Object& cell = *Board().FindChild(name);
    const engine::Vector2 centre = engine::Canvas::Of(cell)->WorldToScreenPoint(cell.transform().position());
    const float halfWidth = cell.rectTransform()->rect().width * cell.transform().lossyScale().x / 2;
    const engine::Vector2 p = view.DesignToOutput(centre + engine::Vector2(0.76f * halfWidth, 0));
    const auto* row = static_cast<const std::uint8_t*>(image->pixels) + static_cast<int>(p.y) * image->pitch;
    const std::uint32_t u = reinterpret_cast<const std::uint32_t*>(row)[static_cast<int>(p.x)];
    const engine::Color pixel{((u >> 16) & 0xFF) / 255.0f, ((u >> 8) & 0xFF) / 255.0f, (u & 0xFF) / 255.0f,
                              1};
    EXPECT_TRUE(Close(pixel, theme)) << "cell " << name << " shows its letter's tile";
  }
  SDL_FreeSurface(image);
  fs::remove_all(dir);
}

// A page opened right after a right word, its letters still in the strip: no failed try, and
// every letter lands (a six-letter word's last one leaves after the strip's shake would end).
TEST_F(WordStripTest, APageOpenedAsARightWordsLettersLeaveCountsNoFailureAndLosesNoLetter) {
  const struct {
    const char* name;
    const char* close;  // the page's close button; none: the back key again
  } pages[] = {
      {"pause page", nullptr},
      {"bonus-words page", "Canvas/OtherWordsPanel/Bg/CloseButton"},
      {"shop", "Canvas/ShopPanel/Header/CloseButton"},
  };
  UseNullRenderer();
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    engine::Prefs::Close();
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 301);
    LoadGameSceneInPlay();
    Seconds(1);
    Spell("AROUND");
    game::UIManager& ui = *game::UIManager::Instance;
    if (!page.close) {
      engine::Input::InjectKeyDown(engine::KeyCode::Back);
      Frames(1);
      engine::Input::InjectKeyUp(engine::KeyCode::Back);
    } else if (std::string(page.name) == "shop") {
      ui.OpenShopPanel();
    } else {
      ui.otherWordsPanel->SetActive(true);
    }
    Seconds(1);
    if (page.close) {
      Tap(page.close);
    } else {
      engine::Input::InjectKeyDown(engine::KeyCode::Back);
      Frames(1);
      engine::Input::InjectKeyUp(engine::KeyCode::Back);
    }
    Seconds(1);
    const game::ShowWord& strip = *Strip().GetComponent<game::ShowWord>();
    EXPECT_TRUE(strip._perfectClearance) << "a right word is no failed try";
    const auto& infos = game::LevelMessage::Instance->wordInfos;
    const auto around = std::find_if(infos.begin(), infos.end(), [](const auto& w) { return w.word == "AROUND"; });
    ASSERT_NE(around, infos.end());
    const std::vector<Object*> cells = Board().GetComponent<game::MapCtrl>()->WordCells(*around);
    ASSERT_EQ(cells.size(), 6u);
    for (size_t i = 0; i < cells.size(); ++i)
      EXPECT_EQ(Landed(cells[i]->name()), Strings{std::string(1, "AROUND"[i])}) << "cell " << cells[i]->name();
  }
}

// The moments a player sees on the real scene, in its pixels: a repeated word's landed letters
// flash white, the landing sparks draw, the reminder's grown cell stays under the found letters.
TEST_P(WordStripTestOnPhones, ARepeatedWordsLandedLettersFlashWhite) {
  UseHeadlessRenderer();
  LoadGameSceneInPlay();
  Seconds(1.0f);
  Spell("DOG");
  Seconds(1.2f);
  Spell("DOG");
  Seconds(game::ShowWord::kFlashTime - kFrame);  // the release frame counts
  for (const char* cell : {"01", "11", "21"})
    EXPECT_TRUE(Close(BesideTheLetter(cell), engine::Color::White())) << "cell " << cell << " flashes";
  Seconds(0.6f);
  const engine::Color theme = game::ThemeMessage::Instance->color;
  for (const char* cell : {"01", "11", "21"})
    EXPECT_TRUE(Close(BesideTheLetter(cell), theme)) << "cell " << cell << " is back in the theme colour";
}

TEST_P(WordStripTestOnPhones, TheLandingSparksDrawOnTheScreen) {
  UseHeadlessRenderer();
  LoadGameSceneInPlay();
  Seconds(1.0f);
  Spell("DOG");
  Seconds(0.8f);  // the first letter landed at 0.7 s
  auto& backend = renderer->backend();
  const engine::PixelRect screen{0, 0, backend.outputWidth(), backend.outputHeight()};
  std::vector<std::uint32_t> with, without;
  engine.Step(0);  // a frame that moves nothing, to compare with
  ASSERT_TRUE(backend.ReadPixels(screen, with));
  int playing = 0;
  for (const char* name : {"01", "11", "21"}) {
    Object& tile = Board().FindChild(name)->GetChild(3);
    auto* particles = tile.GetComponent<game::TextBox>()->_particleSystem.Get();
    if (particles->particleCount() > 0) ++playing;
    particles->gameObject().SetActive(false);
  }
  ASSERT_GT(playing, 0);
  engine.Step(0);  // the same frame again, without the sparks
  ASSERT_TRUE(backend.ReadPixels(screen, without));
  int changed = 0;
  for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i] ? 1 : 0;
  EXPECT_GT(changed, 40) << "the sparks changed the picture";
}

TEST_P(WordStripTestOnPhones, TheRemindersGrownCellStaysUnderTheFoundLetters) {
  UseHeadlessRenderer();
  LoadGameSceneInPlay();
  Seconds(1.0f);
  // Near the right edge of "11" (DOG's O, and GOD's middle): "12" grows over it 2.25 s after DOG.
  Object& found = *Board().FindChild("11");
  engine::Canvas* canvas = engine::Canvas::Of(found);
  const engine::Vector2 centre = canvas->WorldToScreenPoint(found.transform().position());
  const float halfWidth = found.rectTransform()->rect().width * found.transform().lossyScale().x / 2;
  const engine::Vector2 edge = centre + engine::Vector2(0.85f * halfWidth, 0);
  Spell("DOG");
  Seconds(game::ShowWord::kLastWordDelay + 2 * game::ShowWord::kLetterGap + game::ShowWord::kReminderStep -
          kFrame);
  ASSERT_GT(Board().FindChild("12")->transform().localScale().x, 1.4f) << "at the height of its pulse";
  EXPECT_TRUE(Close(PixelAt(edge), game::ThemeMessage::Instance->color)) << "the found O shows";
}

// Haptics of a right word, by their vibrations: one MediumImpact (40 ms) per letter joining the
// swipe, then one Selection (20 ms) per letter landing.
TEST_F(WordStripTest, ARightWordsHapticsAreOfTheirTypes) {
  engine::SystemInfo::SetOperatingSystem("Android OS 7.1.2 / API-25 (N2G47H/4128379)");  // plain vibrations
  UseNullRenderer();
  LoadGameSceneInPlay();
  Seconds(1.0f);
  bridge.recorder().Clear();
  Spell("DOG");
  Seconds(1.2f);
  std::vector<long long> played;
  for (const auto& call : bridge.recorder().Calls("android.os.Vibrator", "vibrate"))
    played.push_back(call.args.at(0).AsLong());
  EXPECT_EQ(played, (std::vector<long long>{40, 40, 40, 20, 20, 20}));
}

}  // namespace
}  // namespace apptest
