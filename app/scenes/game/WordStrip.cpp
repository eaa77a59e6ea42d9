#include "app/scenes/game/WordStrip.h"

#include "app/prefabs/TextBox.h"
#include "app/scenes/game/PlayScreen.h"
#include "engine/render/ShapeFactory.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/swipe/DrawLine.h"
#include "game/words/ShowWord.h"

namespace app {
namespace {

// Design pixels. The strip grows from its centre with its tiles; it rests at anchored X 0 (the
// shakes move it around that).
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 8;
constexpr float kSpacing = 2;
constexpr float kHeight = kTextBoxSize + 2 * kPaddingY;
constexpr int kCornerRadius = 40;

}  // namespace

void BuildWordStrip(PlayScreen& screen) {
  engine::Object& strip = *screen.strip;
  engine::RectTransform& rect = *strip.rectTransform();
  rect.SetAnchoredPosition({0, rect.anchoredPosition().y});
  rect.SetSizeDelta({rect.sizeDelta().x, kHeight});

  // Hidden until the first letter; the theme colour is given when letters show.
  auto& background = strip.AddComponent<engine::Image>();
  background.sprite = engine::ShapeFactory::RoundedRect(kCornerRadius);
  background.type = engine::Image::Type::Sliced;
  background.raycastTarget = false;
  background.SetEnabled(false);

  strip.AddComponent<engine::ContentSizeFitter>().horizontalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
  row.padding = {kPaddingX, kPaddingX, kPaddingY, kPaddingY};
  row.spacing = kSpacing;
  row.childAlignment = engine::TextAnchor::MiddleCenter;
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;

  game::ShowWord& showWord = *screen.showWord;
  showWord.textBox = &BuildTextBox;
  showWord.squares = screen.board;
  showWord.drawLine = screen.drawLine;
}

}  // namespace app
