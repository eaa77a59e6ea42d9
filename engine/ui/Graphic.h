#pragma once
// Graphic: something a canvas draws in its RectTransform's rectangle. Colour (multiplied by the
// canvas groups' alpha and by the tint a button gives it), whether it takes the pointer
// (raycastTarget), and a material. A BackdropBlur material makes any graphic draw the blurred
// picture of what lies behind it instead of itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/ui/Material.h"

namespace engine {

class Canvas;
class RenderContext;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  MaterialPtr material;  // null: drawn plainly

  // The closest enabled canvas on the object or above it; null when it is on none.
  Canvas* canvas() const;

  // The tint a button's colour transition multiplies into the colour (not part of color).
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  // Maps a screen point (design pixels) into the rectangle's local space. False when the graphic is
  // on no canvas or its scale is zero on an axis (such a graphic takes nothing).
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  // The pointer hit test: active, enabled, raycastTarget, and the point on the graphic.
  bool Raycast(Vector2 screen) const;

  // Called by the canvas batches, in draw order.
  void DrawGraphic(RenderContext& ctx, float groupAlpha);

 protected:
  // rect: the local rectangle, xf: local -> the canvas's current coordinates, drawColor: colour,
  // tint and alpha combined.
  virtual void OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor) = 0;
  // Finer hit test inside the rectangle (local point).
  virtual bool HitLocal(Vector2 /*local*/, const Rect& /*rect*/) const { return true; }
  void OnEnable() override;

 private:
  void DrawBackdrop(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor);
  // Drawn at another scale than its canvas's (a parent scaled, as a page popping in or out).
  bool ScaledInItsCanvas() const;
  Color tint_ = Color::White();
};

}  // namespace engine
