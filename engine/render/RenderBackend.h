#pragma once
// RenderBackend: where frames go. Three kinds: an SDL window, a headless software renderer on a
// memory surface (PNG screenshots, no display needed) and a null one that only records draws.
// Every coordinate here is in output pixels (origin upper-left, y down); RenderContext maps
// design pixels onto them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct OutRect {
  float x = 0, y = 0, w = 0, h = 0;
};
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// Same layout as SDL_Vertex: position, 8-bit colour, texture coordinate (v down).
struct OutVertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// The rectangle the first `count` vertices span (count > 0).
inline OutRect VertexBounds(const OutVertex* vertices, int count) {
  float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, vertices[i].x), y0 = std::min(y0, vertices[i].y);
    x1 = std::max(x1, vertices[i].x), y1 = std::max(y1, vertices[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

class RenderBackend {
 public:
  enum class Kind { Window, Headless, Null };
  virtual ~RenderBackend() = default;

  virtual Kind kind() const = 0;
  // Output size in pixels (the window's drawable size, the surface size).
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
  // Never reused between backends; textures compare it with the renderer they were uploaded to.
  virtual std::uint64_t generation() const = 0;

  // The window: events into Input, close into Application::Quit(); false once it was closed.
  // Others: nothing, true.
  virtual bool PollEvents() { return true; }
  // False when nothing should be drawn this frame (a minimised window).
  virtual bool BeginFrame() = 0;
  virtual void EndFrame() = 0;  // shows the frame
  // Whether a frame equal to the last shown one may be left undrawn: the output still shows it
  // (a memory frame; a window nothing uncovered or resized since).
  virtual bool keepsShownFrame() const { return kind() == Kind::Headless; }
  // Ends a frame that was left undrawn because it equals the one shown.
  virtual void KeepFrame() { EndFrame(); }
  // Whether what is drawn into still holds the last frame drawn, so that a frame may draw only
  // what changed (a memory frame; not a back buffer lost at each present).
  virtual bool keepsDrawnFrame() const { return kind() == Kind::Headless; }
  // Before EndFrame: only these parts of the frame changed since the last one shown (not called:
  // all of it may have).
  virtual void ShowOnly(const std::vector<PixelRect>&) {}

  virtual void Clear(Color color) = 0;
  virtual void FillRect(const OutRect& rect, Color color) = 0;
  // src in texture pixels (y down); flips mirror the picture inside dst.
  virtual void DrawTexture(Texture& texture, const PixelRect& src, const OutRect& dst, Color tint, bool flipX,
                           bool flipY) = 0;
  // Triangles; texture null = plain colours. Texture coordinates 0..1, v down.
  virtual void DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount, const int* indices,
                            int indexCount) = 0;
  virtual void SetClip(const PixelRect* rect) = 0;  // null: no clip
  // Triangles are cut for a rasteriser at this rect instead of the clip (null: at the clip), so
  // that a part of a frame drawn again under a smaller clip rasterises the same pixels.
  virtual void SetTriangleCut(const PixelRect*) {}
  // Redirects drawing into a target texture (Texture::CreateTarget); null: back to the output.
  virtual bool SetTarget(Texture* target) = 0;
  // Copies the output's pixels (0xAARRGGBB, top row first) into out.
  virtual bool ReadPixels(const PixelRect& rect, std::vector<std::uint32_t>& out) = 0;
  // Writes the last frame drawn as a PNG. False (with one error line) when it cannot.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // The window can only read its frame before showing it: screenshots are taken at EndFrame.
  virtual bool readsAfterPresent() const { return true; }
};

// Factories for the program: the window (resizable, portrait, title "wordwheel"), the headless
// software renderer and the recording null backend. Window and headless return null (with one
// error line) when SDL cannot make them.
std::unique_ptr<RenderBackend> CreateWindowBackend(int width = 540, int height = 960);
std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width = 540, int height = 960);
std::unique_ptr<RenderBackend> CreateNullBackend(int width = 1080, int height = 1920);

}  // namespace engine
