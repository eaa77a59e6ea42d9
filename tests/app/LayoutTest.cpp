// The layout rules a player notices when they break: while a banner shows at the bottom or the top,
// no control and no card lies under it; no board cell lies under the play panel's side controls,
// for the smallest to the largest boards.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/theme/ThemeMessage.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

using engine::Object;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using platform::mediation::BannerPosition;
using platform::mediation::MediationSdk;

struct Placed {
  std::string path;
  Rect rect;  // design pixels
};

std::string PathOf(const Object& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kSlack = 0.5f;  // touching edges do not overlap
  return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack && a.y + a.height > b.y + kSlack &&
         b.y + b.height > a.y + kSlack;
}

// A UI object's rectangle on the design screen, as drawn (scale included); none when it has no area.
std::optional<Rect> ScreenRect(Object& o) {
  engine::RectTransform* rt = o.rectTransform();
  engine::Canvas* canvas = engine::Canvas::Of(o);
  if (!rt || !canvas) return std::nullopt;
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Vector3& c : corners) {
    const Vector2 p = canvas->WorldToScreenPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  if (hi.x - lo.x < 1 || hi.y - lo.y < 1) return std::nullopt;
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Walk(Object& o, const std::function<void(Object&)>& visit) {
  if (!o.activeInHierarchy()) return;
  visit(o);
  for (int i = 0; i < o.childCount(); ++i) Walk(o.GetChild(i), visit);
}

// What a player may tap or read on the screen now: every shown button, every card and the lessons'
// pointing hands, and the wheel's shuffle button (a world object).
std::vector<Placed> ControlsAndCards() {
  std::vector<Placed> found;
  for (Object* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    Walk(*root, [&](Object& o) {
      const bool control = o.GetComponent<engine::Button>() != nullptr;
      const bool card = o.name() == "Card" || o.name() == "Bg" || o.name() == "Pointer";
      if (!control && !card) return;
      Object& shown = o.name() == "Pointer" && o.childCount() > 0 ? o.GetChild(0) : o;
      if (auto rect = ScreenRect(shown)) found.push_back({PathOf(o), *rect});
    });
  }
  if (Object* shuffle = app::ScriptPlayer::FindByPath("Play/RandomButton");
      shuffle && shuffle->activeInHierarchy())
    if (auto* collider = shuffle->GetComponent<engine::CircleCollider2D>()) {
      const Vector3 c = engine::Camera::main()->WorldToScreenPoint(shuffle->transform().position());
      const float r = collider->radius() * shuffle->transform().lossyScale().x * 100;
      found.push_back({"Play/RandomButton", {c.x - r, c.y - r, 2 * r, 2 * r}});
    }
  return found;
}

class Layout : public GameSceneTest {
 protected:
  Layout() {
    UseNullRenderer();
    platform::mediation::MediationConfig banners;
    banners.loadSeconds = 0;
    banners.fill = {0, 0, 0, 1};
    MediationSdk::SetConfig(banners);
  }
  void ShowBanner(BannerPosition position) {
    MediationSdk::CreateBanner("layout-banner", position);
    MediationSdk::ShowBanner("layout-banner");
    for (int i = 0; i < 10 && MediationSdk::BannerAreas().empty(); ++i) Frames(1);
    ASSERT_FALSE(MediationSdk::BannerAreas().empty());
    Frames(1);  // the pages follow in the frame after
  }
  // The advertisement gift as it is from 30 s into a level (popped up).
  static void AdvertisementGiftUp() {
    Object* gift = app::ScriptPlayer::FindByPath("Canvas/PlayPanel/LeftPart/ADGiftButton");
    ASSERT_NE(gift, nullptr);
    gift->transform().SetLocalScale({1, 1, 1});
  }
  // Every control and card clear of every shown banner.
  static void ExpectClearOfTheBanner(const std::string& screen) {
    const std::vector<Rect> banners = MediationSdk::BannerAreas();
    ASSERT_FALSE(banners.empty()) << screen;
    int looked = 0;
    for (const Placed& p : ControlsAndCards()) {
      ++looked;
      for (const Rect& b : banners)
        EXPECT_FALSE(Overlap(p.rect, b)) << screen << ": " << p.path << " at (" << p.rect.x << ", "
                                         << p.rect.y << ") size " << p.rect.width << " x " << p.rect.height;
    }
    EXPECT_GT(looked, 0) << screen;
  }
};

// At rest every row of the shop lies below its header, so none shows through it as it fades in.
void ExpectRowsBelowTheShopHeader() {
  Object* header = app::ScriptPlayer::FindByPath("Canvas/ShopPanel/Header");
  Object* container = app::ScriptPlayer::FindByPath("Canvas/ShopPanel/Container");
  ASSERT_TRUE(header && container);
  const auto top = ScreenRect(*header);
  ASSERT_TRUE(top.has_value());
  for (int i = 0; i < container->childCount(); ++i) {
    Object& row = container->GetChild(i);
    if (!row.activeInHierarchy() || row.name() == "Flicker") continue;
    const auto rect = ScreenRect(row);
    ASSERT_TRUE(rect.has_value()) << row.name();
    EXPECT_LE(rect->y + rect->height, top->y + 0.5f) << row.name() << " under the header";
  }
}

class LayoutUnderABanner : public Layout, public ::testing::WithParamInterface<BannerPosition> {};

TEST_P(LayoutUnderABanner, EveryScreenKeepsItsControlsAndCardsClearOfIt) {
  engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 2001);  // the first level's words, no lesson
  engine::Prefs::SetInt("FirstUsedOtherWords", 1);                    // the bonus-words button shows
  engine::Prefs::SetInt("TimingGiftNumKey", 1);                       // a timed gift waits, ready
  engine::Prefs::SetInt("ThemeUnlockLevel", 1996);                    // half way through the theme
  LoadGameScene();
  Frames(1);
  ShowBanner(GetParam());
  Seconds(1);
  ExpectClearOfTheBanner("home");

  Tap("Canvas/StartPanel/TopBar/SettingsButton");
  Seconds(1);
  ExpectClearOfTheBanner("home settings");
  Tap("Canvas/SettingPanel/Card/CloseButton");
  Seconds(1);
  engine::Input::InjectKeyDown(engine::KeyCode::Back);
  Seconds(1);
  ExpectClearOfTheBanner("exit page");
  Tap("Canvas/ExitGamePanel/Bg/NoButton");
  Seconds(1);
  Tap("Canvas/GemManager");
  Seconds(1);
  ExpectClearOfTheBanner("shop");
  ExpectRowsBelowTheShopHeader();
  Tap("Canvas/ShopPanel/Header/CloseButton");
  Seconds(1);

  Tap("Canvas/StartPanel/PlayButton");
  Seconds(1);
  AdvertisementGiftUp();
  ExpectClearOfTheBanner("play");
  Tap("Canvas/PlayPanel/RightPart/PauseButton");
  Seconds(1);
  ExpectClearOfTheBanner("pause page");
  Tap("Canvas/InGameSettingPanel/Bg/CloseButton");
  Seconds(1);
  Tap("Play/PlayCanvas/HammerButton");
  Seconds(1);
  ExpectClearOfTheBanner("hammer mode");
  Tap("Play/PlayCanvas/HammerMask/CloseButton");
  Seconds(1);
  Tap("Canvas/PlayPanel/LeftPart/OtherWordButton");
  Seconds(1);
  ExpectClearOfTheBanner("bonus-words page");
  Tap("Canvas/OtherWordsPanel/Bg/CloseButton");
  Seconds(1);
  Tap("Canvas/PlayPanel/RightPart/TimingGiftButton");
  Seconds(2);
  ExpectClearOfTheBanner("timed-gift page");
  Tap("Canvas/TimingGiftPage/Root/Card/CloseButton");
  Seconds(1);

  SpellEveryWord(1.2f);  // no failed try: the perfect-clearance page first
  Seconds(4);
  ExpectClearOfTheBanner("perfect-clearance page");
  Tap("Canvas/PerfectPanel/Page/CollectButton");
  Seconds(8);  // the page's rewards fly, then the level-end page's buttons are up 3.4 s after it opens
  ExpectClearOfTheBanner("level-end page");
}

TEST_P(LayoutUnderABanner, TheLessonsKeepTheirCardsAndHandsClearOfIt) {
  withTutorials = true;
  for (int level : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(level);
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, level);
    LoadGameScene();
    Frames(1);
    ShowBanner(GetParam());
    Tap("Canvas/StartPanel/PlayButton");
    Seconds(2.5f);
    ExpectClearOfTheBanner("lesson of level " + std::to_string(level));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(BottomAndTop, LayoutUnderABanner,
                         ::testing::Values(BannerPosition::BottomCenter, BannerPosition::TopCenter),
                         [](const auto& info) {
                           return info.param == BannerPosition::TopCenter ? "Top" : "Bottom";
                         });

TEST_F(Layout, TheShopsRowsRestBelowItsHeader) {
  LoadGameScene();
  Frames(1);
  Tap("Canvas/GemManager");
  Seconds(0.1f);
  ExpectRowsBelowTheShopHeader();
}

// The level number stays inside its medal, on the home screen and on the level-end page, from one
// digit to more than the levels there are (the number goes on past the last level's data).
TEST_F(Layout, TheLevelNumberFitsInItsMedal) {
  LoadGameScene();
  Frames(1);
  Object& endPanel = *app::ScriptPlayer::FindByPath("Canvas/EndPanel");
  endPanel.SetActive(true);
  Frames(1);
  struct Medal {
    const char* circle;
    const char* number;
  };
  const Medal medals[] = {{"Canvas/StartPanel/LevelCircle", "Canvas/StartPanel/LevelCircle/Done"},
                          {"Canvas/EndPanel/Page/LevelCircle", "Canvas/EndPanel/Page/LevelCircle/Number"}};
  for (const Medal& m : medals)
    for (const char* shown : {"1", "99", "999", "1994", "2001", "99999"}) {
      SCOPED_TRACE(std::string(m.number) + " " + shown);
      Object& circle = *app::ScriptPlayer::FindByPath(m.circle);
      Object& label = *app::ScriptPlayer::FindByPath(m.number);
      auto* text = label.GetComponent<engine::Text>();
      ASSERT_NE(text, nullptr);
      text->text = shown;
      Frames(1);
      circle.transform().SetLocalScale({1, 1, 1});  // at rest after its pop-in
      const auto disc = ScreenRect(circle);
      const auto box = ScreenRect(label);
      ASSERT_TRUE(disc && box);
      // The medal's inner ring: 42/128 of the picture, its centre 2/128 above the picture's.
      const Vector2 centre{disc->x + disc->width / 2, disc->y + disc->height * (0.5f + 2.0f / 128)};
      const float ring = disc->width * 42.0f / 128;
      // The digits' box: the text's width, the height of a digit (three quarters of the size).
      const Vector2 middle{box->x + box->width / 2, box->y + box->height / 2};
      const Vector2 half{text->preferredWidth() / 2, text->fontSize * 0.75f / 2};
      for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{-half.x, half.y},
                             Vector2{half.x, half.y}}) {
        const Vector2 d = middle + corner - centre;
        EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), ring)
            << "a corner of the number outside the ring (" << text->preferredWidth() << " wide at size "
            << text->fontSize << ")";
      }
    }
}

// Relative luminance and contrast ratio, as the usual accessibility rules define them.
double Luminance(engine::Color c) {
  auto channel = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(engine::Color a, engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
engine::Color Over(engine::Color top, engine::Color under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// The mean colour of a design-pixel rectangle of a background picture (drawn over the whole screen).
engine::Color MeanUnder(const std::string& picture, const Rect& design) {
  engine::PngReader png;
  if (!png.Open(picture)) return {-1, -1, -1, -1};
  std::vector<std::uint32_t> px(static_cast<size_t>(png.width()) * png.height());
  if (!png.Read(px.data(), png.width())) return {-1, -1, -1, -1};
  const float sx = png.width() / 1080.0f, sy = png.height() / 1920.0f;
  const int x0 = static_cast<int>(design.x * sx), x1 = static_cast<int>((design.x + design.width) * sx);
  const int y0 = static_cast<int>((1920 - design.y - design.height) * sy);
  const int y1 = static_cast<int>((1920 - design.y) * sy);
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(png.height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(png.width(), x1); ++x, ++n) {
      const std::uint32_t c = px[static_cast<size_t>(y) * png.width() + x];
      r += (c >> 16) & 0xFF;
      g += (c >> 8) & 0xFF;
      b += c & 0xFF;
    }
  if (n == 0) return {-1, -1, -1, -1};
  return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255),
          1};
}

// On every theme's background, light or dark: the level-end page's theme bar has a track that
// stands out (its rim or its groove), the fill stands out of the groove, and the page's white
// texts read; white letters read on every theme colour.
TEST_F(Layout, EveryThemeKeepsItsBarsTracksAndTextsReadable) {
  LoadGameScene();
  Frames(1);
  app::ScriptPlayer::FindByPath("Canvas/EndPanel")->SetActive(true);
  Frames(1);
  const std::string bar = "Canvas/EndPanel/Page/Progress/ThemeProgress/ThemeBar";
  Object* rim = app::ScriptPlayer::FindByPath(bar);
  Object* groove = app::ScriptPlayer::FindByPath(bar + "/Groove");
  Object* fill = app::ScriptPlayer::FindByPath(bar + "/Fill");
  Object* name = app::ScriptPlayer::FindByPath("Canvas/EndPanel/Page/Progress/ThemeProgress/ThemeName");
  Object* shade = app::ScriptPlayer::FindByPath("Canvas/EndPanel/Shade");
  ASSERT_TRUE(rim && groove && fill && name && shade);
  const auto barRect = ScreenRect(*rim);
  ASSERT_TRUE(barRect.has_value());
  const engine::Color rimColor = rim->GetComponent<engine::Image>()->color;
  const engine::Color grooveColor = groove->GetComponent<engine::Image>()->color;
  const engine::Color fillColor = fill->GetComponent<engine::Image>()->color;
  const engine::Color textColor = name->GetComponent<engine::Text>()->color;
  const engine::Color shadeColor = shade->GetComponent<engine::Image>()->color;

  game::ThemeMessage& themes = *game::ThemeMessage::Instance;
  for (int theme = 1; theme <= 80; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    engine::Prefs::SetInt(game::ThemeMessage::kNowThemeKey, theme);
    themes.Init();
    const std::string picture = engine::Paths::resourcesPath() + "/" +
                                game::ThemeMessage::SpritePath(themes.country, themes.imageIndex) + ".png";
    const engine::Color under = Over(shadeColor, MeanUnder(picture, *barRect));
    ASSERT_GE(under.r, 0) << picture;
    const engine::Color rimShown = Over(rimColor, under), grooveShown = Over(grooveColor, under);
    EXPECT_GE(std::max(Contrast(rimShown, under), Contrast(grooveShown, under)), 3.0) << "the track is lost";
    EXPECT_GE(Contrast(Over(fillColor, grooveShown), grooveShown), 3.0) << "the fill is lost in the track";
    EXPECT_GE(Contrast(textColor, under), 3.0) << "the theme's name is hard to read";
    EXPECT_GE(Contrast(engine::Color::White(), themes.color), 3.0) << "white letters on the theme colour";
  }
}

// The board's cells never run under the side columns' controls (the progress ball, the gifts and
// their times, the pause, bonus-words, hint and hammer buttons), from the smallest board to the
// widest and the tallest, with and without a top banner bringing those controls down.
TEST_F(Layout, NoBoardCellRunsUnderASideControl) {
  struct Case {
    int level;
    const char* board;
  };
  const Case cases[] = {{7, "3 x 3"}, {301, "5 x 7"}, {305, "5 x 8"}, {1952, "6 x 10"}, {1881, "11 x 10"}};
  for (bool topBanner : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.board) + (topBanner ? ", top banner" : ""));
      engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, c.level);
      engine::Prefs::SetInt("FirstUsedOtherWords", 1);
      engine::Prefs::SetInt("TimingGiftNumKey", 1);
      LoadGameScene();
      Frames(1);
      if (topBanner) ShowBanner(BannerPosition::TopCenter);
      Tap("Canvas/StartPanel/PlayButton");
      Seconds(1);
      AdvertisementGiftUp();
      std::vector<Placed> side;
      for (const Placed& p : ControlsAndCards())
        if (p.path.starts_with("Canvas/PlayPanel/") || p.path.starts_with("Play/PlayCanvas/"))
          side.push_back(p);
      if (Object* ball = app::ScriptPlayer::FindByPath("Play/PlayCanvas/ProgressBall"))
        if (auto rect = ScreenRect(*ball)) side.push_back({"Play/PlayCanvas/ProgressBall", *rect});
      Object* board = app::ScriptPlayer::FindByPath("Play/PlayCanvas/Board");
      ASSERT_NE(board, nullptr);
      ASSERT_GT(board->childCount(), 0);
      for (int i = 0; i < board->childCount(); ++i) {
        Object& cell = board->GetChild(i);
        if (!cell.activeInHierarchy()) continue;
        auto rect = ScreenRect(cell);
        ASSERT_TRUE(rect.has_value()) << cell.name();
        for (const Placed& control : side) {
          if (control.path.starts_with("Play/PlayCanvas/Board")) continue;
          EXPECT_FALSE(Overlap(*rect, control.rect)) << "cell " << cell.name() << " under " << control.path;
        }
      }
      if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace apptest
