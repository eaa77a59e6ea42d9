#pragma once
// The shop's offer list follows a vertical drag, so every offer can be reached whatever scrolled
// the list (the slide to the gem offers included). The list stays between its top (the first shown
// offer just under the header: offers taken off the top, such as the claimed daily special, leave
// no gap) and the gem offers. While a drag moves the list, its offers take no tap, so letting go
// over one buys nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class ShopScroll : public engine::Component {
 public:
  static constexpr float kDragStart = 16;  // design pixels the pointer moves before a press drags

  engine::Ref<engine::Object> list;             // the offer list's rectangle (the shop's container)
  engine::Ref<engine::CanvasGroup> listGroup;   // on the list: off while a drag moves it
  float topY = 0;                               // the list's Y with its first offer at the top
  float bottomY = 0;                            // ... and at the gem offers

  struct Row {
    float top;  // the row's top edge in the list
    bool shown;
  };
  // How far the list's top edge lies above its first shown row's: the height of the rows hidden
  // above every shown one (0 when the first row shows, or none does).
  static float HiddenAbove(const std::vector<Row>& rows);
  // The list's Y kept between its top, lowered by what is hidden above, and the gem offers.
  static float Limit(float y, float topY, float bottomY, float hiddenAbove);

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::vector<Row> Rows() const;
  void EndDrag();

  bool _pressed = false;   // a press on the page is being followed
  bool _dragging = false;  // ... and has moved far enough to scroll the list
  float _pressY = 0;
  float _lastY = 0;
};

}  // namespace game
