// End to end: level 1's words spelled on the wheel of the game scene fly into their board cells,
// through the swipe, the word check and the strip; then the same through the program's script.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/Object.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/swipe/DrawLine.h"
#include "game/theme/ThemeMessage.h"
#include "game/words/ShowWord.h"
#include "game/words/TextBox.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

using engine::Object;
using Strings = std::vector<std::string>;

class WordStripTest : public GameSceneTest {
 protected:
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

TEST_F(WordStripTest, LevelOnesWordsSpelledOnTheWheelFillTheirCells) {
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
  SDL_Surface* image = IMG_Load(shot.string().c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 960);
  SDL_FreeSurface(image);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace apptest
