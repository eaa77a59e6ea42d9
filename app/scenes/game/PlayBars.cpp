#include "app/scenes/game/PlayBars.h"

#include "app/scenes/game/PageKit.h"
#include "game/ui/PlayPanel.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels. Each bar spans the screen's height along its edge; the panel slides them in
// from kOutX beyond the edge.
constexpr float kBarWidth = game::PlayPanel::kOutX;
constexpr float kPauseDiameter = 112;
constexpr Vector2 kPauseFromTopRight{-90, -70};  // level with the gem counter at the top left

engine::Object& Bar(engine::Object& panel, const char* name, float edge) {
  engine::Object& bar = engine::Object::CreateUI(name, &panel);
  bar.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *bar.rectTransform();
  rt.SetAnchors({edge, 0}, {edge, 1});
  rt.SetPivot({edge, 0.5f});
  rt.SetSizeDelta({kBarWidth, 0});
  return bar;
}

}  // namespace

void BuildPlayBars(GameScreens& screens) {
  Pages& pages = screens.pages;
  engine::Object& panel = Stretched(*screens.pagesCanvas, "PlayPanel");
  pages.playPanel = &panel;
  pages.leftBar = &Bar(panel, "LeftPart", 0);
  pages.rightBar = &Bar(panel, "RightPart", 1);
  pages.pauseButton = &page::RoundButton(*pages.rightBar, "PauseButton", Icon::Pause, kPauseFromTopRight,
                                         kPauseDiameter, BodyStyle::Secondary, {1, 1})
                           .gameObject();
  auto& bars = panel.AddComponent<game::PlayPanel>();
  bars.leftPart = pages.leftBar;
  bars.rightPart = pages.rightBar;
  panel.SetActive(false);
}

}  // namespace app
