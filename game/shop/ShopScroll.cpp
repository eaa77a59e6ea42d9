/*
 * Moves the offer list with the pointer and then limits its position, once a frame. LateUpdate
 * follows the press, Rows measures the list's children, and HiddenAbove and Limit turn those into
 * the allowed range. EndDrag is the one place that gives the list its taps back.
 */
#include "game/shop/ShopScroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace game {

// Tops of 0 (hidden), -200 and -400 (both shown) give 0 - (-200) = 200.
float ShopScroll::HiddenAbove(const std::vector<Row>& rows) {
  float top = -std::numeric_limits<float>::infinity();
  float shownTop = -std::numeric_limits<float>::infinity();
  for (const Row& row : rows) {
    top = std::max(top, row.top);
    if (row.shown) shownTop = std::max(shownTop, row.top);
  }
  if (!std::isfinite(shownTop)) return 0;
  return top - shownTop;
}

float ShopScroll::Limit(float y, float topY, float bottomY, float hiddenAbove) {
  const float highest = topY + hiddenAbove;
  if (!std::isfinite(y)) return highest;
  // With topY -450, 200 hidden and bottomY 450, y stays within -250..450. The inner max keeps the
  // upper bound from falling below the lower one, which std::clamp does not allow.
  return std::clamp(y, highest, std::max(highest, bottomY));
}

std::vector<ShopScroll::Row> ShopScroll::Rows() const {
  std::vector<Row> rows;
  if (!list) return rows;
  for (int i = 0; i < list->childCount(); ++i) {
    engine::Object& child = list->GetChild(i);
    const engine::RectTransform* rt = child.rectTransform();
    if (!rt) continue;
    rows.push_back({rt->anchoredPosition().y + rt->rect().max().y, child.activeSelf()});
  }
  return rows;
}

void ShopScroll::LateUpdate() {
  engine::RectTransform* rt = list ? list->rectTransform() : nullptr;
  if (!rt) return;
  const float pointerY = engine::Input::mousePosition().y;
  if (engine::Input::GetMouseButtonDown(0)) {
    _pressed = true;
    _dragging = false;
    _pressY = _lastY = pointerY;
  }
  float y = rt->anchoredPosition().y;
  if (_pressed && engine::Input::GetMouseButton(0)) {
    if (!_dragging && std::abs(pointerY - _pressY) >= kDragStart) {
      _dragging = true;
      if (listGroup) listGroup->interactable = false;
    }
    // Adds the movement since the last frame, not since the press: pressed at 100, then at 110,
    // then at 118, the list moves by 8 as the drag starts.
    if (_dragging) y += pointerY - _lastY;
    _lastY = pointerY;
  } else if (!engine::Input::GetMouseButtonUp(0)) {
    // The release frame has passed: its tap has been judged, with the list's offers still off.
    EndDrag();
  }
  // Runs on frames without a drag too, so a slide or a newly hidden row is also kept in range.
  const float kept = Limit(y, topY, bottomY, HiddenAbove(Rows()));
  if (kept != rt->anchoredPosition().y) rt->SetAnchoredPosition({rt->anchoredPosition().x, kept});
}

void ShopScroll::EndDrag() {
  if (_dragging && listGroup) listGroup->interactable = true;
  _pressed = _dragging = false;
}

void ShopScroll::OnDisable() { EndDrag(); }

}  // namespace game
