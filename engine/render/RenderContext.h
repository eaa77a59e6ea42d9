#pragma once
// RenderContext: the drawing API used by the world renderers and by the UI. Coordinates are
// "current" coordinates: design pixels (1080x1920, origin lower-left, y up) in overlay passes,
// world units while a camera draws (view() maps them to design pixels). Every call takes an
// Affine2 that places its local rectangle in current coordinates.
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/Font.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/PixelWork.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Viewport.h"

namespace engine {

// A vertex in current coordinates; uv 0..1 with v up (0 = the texture's bottom row).
struct Vertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

// Texture coordinates 0..1, v up.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left (as a 2D engine's image fill).

class RenderContext {
 public:
  explicit RenderContext(RenderBackend& backend);
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  RenderBackend& backend() const { return *backend_; }
  const Viewport& viewport() const { return viewport_; }
  // Output pixels per design pixel (0.5 in a 540x960 window).
  float pixelScale() const { return viewport_.scale; }

  // Frame bracket (the Renderer calls these): fits the design screen to the output, fills the
  // design screen with `background` (unless `clear` is false: something opaque covers it) and
  // the bars beside it with black, resets view and clip.
  // Drawing calls are kept in a FrameRecord and drawn at EndFrame (or Flush), which leaves out
  // what an opaque full-screen cover hides and backdrops whose input did not change; the null
  // backend gets every call as it comes. EndFrame returns false when the frame was not drawn
  // again because it equals the last one, which the output still shows (RenderBackend::
  // keepsShownFrame); the window then presents nothing.
  bool BeginFrame(Color background = Color::Black(), bool clear = true);
  bool EndFrame();
  // Draws what was kept so far (before reading the frame, or drawing into a target).
  void Flush();
  // Draws the frame when nothing more is drawn into it but it is read before EndFrame (a
  // screenshot): like EndFrame, it may draw only what changed since the last frame.
  void FlushFrame();
  // Whether a frame equal to the last shown is left undrawn (default; benchmarks time the
  // drawing: WW_REDRAW_UNCHANGED in the environment turns it off).
  void SetSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
  // What the bars show: a picture scaled to cover the whole output (the game's background), dimmed
  // by `tint`, instead of black; null: black.
  void SetBarPicture(SpritePtr picture, Color tint = Color::White());

  // Current coordinates -> design pixels.
  const Affine2& view() const { return view_; }
  void SetView(const Affine2& view);

  // --- Shapes and pictures -------------------------------------------------------------------
  // A textured (or, texture null, plain) quad; corners in current coordinates in the order
  // lower-left, upper-left, upper-right, lower-right (RectTransform::GetWorldCorners' order).
  void DrawQuad(const Texture* texture, const Vector2 corners[4], const UvRect& uv, Color tint);
  // The sprite stretched over rect (local), placed by xf.
  void DrawSprite(const Sprite& sprite, const Rect& rect, const Affine2& xf, Color tint, bool flipX = false,
                  bool flipY = false);
  // 9-slice: corners keep their size (border * borderScale, in local units), edges stretch
  // one way, the centre both ways. Borders larger than the rect shrink to fit.
  void DrawSliced(const Sprite& sprite, const Rect& rect, const Affine2& xf, Color tint,
                  float borderScale = 1, bool fillCenter = true);
  // The part of the sprite (or, sprite null, of a plain rect) shown by a fill amount 0..1.
  void DrawFilled(const Sprite* sprite, const Rect& rect, const Affine2& xf, Color tint, FillMethod method,
                  float amount, int origin = 0, bool clockwise = true);
  void FillRect(const Rect& rect, const Affine2& xf, Color color);
  void FillRect(const Rect& rect, Color color) { FillRect(rect, Affine2{}, color); }
  // A line from a to b, its width and colour running from the first to the second value.
  void DrawLine(Vector2 a, Vector2 b, float widthA, float widthB, Color colorA, Color colorB);
  // Joined segments (mitred joins); width and colour run along the length. capVertices > 0
  // rounds both ends with that many fan vertices.
  void DrawPolyline(std::span<const Vector2> points, float startWidth, float endWidth, Color startColor,
                    Color endColor, bool loop = false, int capVertices = 0);
  // Triangles in current coordinates (texture null = plain colours).
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

  // --- Text ----------------------------------------------------------------------------------
  // One run of text: its baseline starts at `origin` (local), placed by xf. size scales the
  // font's own size (size / font.size()); returns the run's advance in local units.
  float DrawTextRun(const Font& font, std::string_view utf8, Vector2 origin, Color color,
                    const Affine2& xf = {}, float size = 0);
  // Width of a run at a size, as DrawTextRun advances (size 0 = the font's own size).
  static float MeasureRun(const Font& font, std::string_view utf8, float size = 0);

  // --- Clipping ------------------------------------------------------------------------------
  // Clips to the bounding box of rect (local, placed by xf) intersected with the current clip.
  void PushClip(const Rect& rect, const Affine2& xf = {});
  void PopClip();

  // --- Backdrop and offscreen passes ---------------------------------------------------------
  // A blurred copy of everything drawn so far this frame. The texture covers the whole design
  // screen (0,0)-(1080,1920); draw the part under a rect with BackdropUv(rect). blurSize 0..3
  // (0: a plain, slightly soft copy). Each capture of a frame has its own texture, kept from frame
  // to frame and made again only when what lies under it was drawn differently.
  Texture& CaptureBackdrop(float blurSize);
  static UvRect BackdropUv(const Rect& designRect);
  // Draws into a target texture (Texture::CreateTarget) instead of the frame: inside `draw`,
  // current coordinates are the target's pixels (origin lower-left, y up), view is identity.
  void RenderToTexture(Texture& target, const std::function<void(RenderContext&)>& draw);

  // Draw calls issued since BeginFrame (benchmarks).
  int drawCalls() const { return drawCalls_; }

 private:
  Vector2 ToOut(Vector2 current) const { return toOut_.Apply(current); }
  void ResetMapping(const Affine2& base, const PixelRect& area);
  void ApplyClip();
  void QuadOut(const Texture* texture, const Vector2 out[4], const UvRect& uv, Color tint);
  void GeometryQuadOut(const Texture* texture, const Vector2 out[4], const UvRect& uv, Color tint);
  bool FlushRecord(bool endOfFrame);
  void MakeBackdrop(size_t slot);

  struct Backdrop {
    TexturePtr texture;
    PixelRect area;
    int factor = 1;
    float blurSize = 0;
  };

  void FillBar(const OutRect& bar);

  RenderBackend* backend_;
  RenderBackend* out_;  // where drawing calls go: the record, or the backend itself
  FrameRecord record_;
  SpritePtr barPicture_;
  Color barTint_ = Color::White();
  Viewport viewport_;
  Affine2 base_;    // design pixels (or target pixels) -> output pixels
  Affine2 view_;    // current -> design pixels
  Affine2 toOut_;   // current -> output pixels
  PixelRect area_;  // the design screen (or the target) in output pixels
  std::vector<PixelRect> clips_;
  std::vector<OutVertex> scratchVertices_;
  std::vector<int> scratchIndices_;
  std::vector<Vector2> scratchPoints_;
  std::vector<float> scratchDistances_;
  std::vector<Backdrop> backdrops_;
  size_t backdropsUsed_ = 0;
  std::vector<std::uint32_t> backdropPixels_;
  pixels::RgbImage backdropImage_;
  std::vector<float> blurScratch_;
  int drawCalls_ = 0;
  bool clippedOut_ = false;
  bool skipUnchanged_ = true;  // the clip is empty: nothing may draw
};

// Colour to 8-bit channels (clamped), for vertices.
OutVertex MakeOutVertex(Vector2 p, Color c, float u, float v);

}  // namespace engine
