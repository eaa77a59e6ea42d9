/*
 * Turns draw, clip and target calls into DrawRecords instead of pixels. Each of those calls fills
 * a record in output pixels and passes it to Add, which derives the design-space box and appends
 * it to one list in call order. BeginFrame empties that list unless keepAcrossFrames is set, so a
 * finished frame's records stay readable until the next one begins. The constructor opens a
 * backend generation and the destructor ends the same one.
 */
#include "engine/render/NullBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/BackendGeneration.h"
#include "engine/render/Texture.h"
#include "engine/render/Viewport.h"

namespace engine {

// Sizes below 1 are raised to 1, so the viewport is never worked out for an empty output.
NullBackend::NullBackend(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), generation_(BeginBackendGeneration()) {}

NullBackend::~NullBackend() { EndBackendGeneration(generation_); }

bool NullBackend::BeginFrame() {
  if (!keepAcrossFrames) records_.clear();
  return true;
}

void NullBackend::Add(DrawRecord r) {
  const Viewport v = Viewport::For(width_, height_);
  // Output y grows downwards and design y upwards, so the rectangle's bottom-left corner (y + h)
  // becomes the design box's minimum and its top-right corner the maximum; this keeps the design
  // height positive.
  const Vector2 a = v.OutputToDesign({r.rect.x, r.rect.y + r.rect.h});
  const Vector2 b = v.OutputToDesign({r.rect.x + r.rect.w, r.rect.y});
  r.designRect = {a.x, a.y, b.x - a.x, b.y - a.y};
  records_.push_back(std::move(r));
}

void NullBackend::Clear(Color color) {
  DrawRecord r;
  r.type = DrawRecord::Type::Clear;
  r.color = color;
  r.rect = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  Add(std::move(r));
}

void NullBackend::FillRect(const OutRect& rect, Color color) {
  DrawRecord r;
  r.type = DrawRecord::Type::FillRect;
  r.color = color;
  r.rect = rect;
  Add(std::move(r));
}

void NullBackend::DrawTexture(Texture& texture, const PixelRect&, const OutRect& dst, Color tint, bool,
                              bool) {
  DrawRecord r;
  r.type = DrawRecord::Type::Texture;
  r.texture = &texture;
  // The name is copied into the record, while the texture itself is only pointed to and not owned.
  r.textureName = texture.name();
  r.color = tint;
  r.rect = dst;
  Add(std::move(r));
}

void NullBackend::DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount, const int*,
                               int) {
  // The first vertex gives the record its colour, so an empty list must leave before vertices[0]
  // is read.
  if (vertexCount <= 0) return;
  DrawRecord r;
  r.type = DrawRecord::Type::Geometry;
  r.texture = texture;
  if (texture) r.textureName = texture->name();
  r.color = {vertices[0].r / 255.0f, vertices[0].g / 255.0f, vertices[0].b / 255.0f, vertices[0].a / 255.0f};
  r.rect = VertexBounds(vertices, vertexCount);
  r.vertexCount = vertexCount;
  Add(std::move(r));
}

void NullBackend::SetClip(const PixelRect* rect) {
  DrawRecord r;
  r.type = DrawRecord::Type::Clip;
  // A null rect means no clipping and is recorded as the whole output.
  if (rect)
    r.rect = {static_cast<float>(rect->x), static_cast<float>(rect->y), static_cast<float>(rect->w),
              static_cast<float>(rect->h)};
  else
    r.rect = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  Add(std::move(r));
}

bool NullBackend::SetTarget(Texture* target) {
  DrawRecord r;
  r.type = DrawRecord::Type::Target;
  r.texture = target;
  if (target) r.textureName = target->name();
  Add(std::move(r));
  return true;
}

bool NullBackend::ReadPixels(const PixelRect& rect, std::vector<std::uint32_t>& out) {
  // An empty rectangle fails and leaves out as it was; otherwise the result is opaque black,
  // whatever has been recorded.
  if (rect.w <= 0 || rect.h <= 0) return false;
  out.assign(static_cast<size_t>(rect.w) * rect.h, 0xFF000000u);
  return true;
}

bool NullBackend::SaveScreenshot(const std::string& path) {
  Log::Errorf("Screenshot {} not taken: the null backend draws nothing (use the headless or window backend).",
              path);
  return false;
}

std::vector<DrawRecord> NullBackend::Draws() const {
  std::vector<DrawRecord> out;
  for (const auto& r : records_)
    if (r.type == DrawRecord::Type::FillRect || r.type == DrawRecord::Type::Texture ||
        r.type == DrawRecord::Type::Geometry)
      out.push_back(r);
  return out;
}

std::unique_ptr<RenderBackend> CreateNullBackend(int width, int height) {
  return std::make_unique<NullBackend>(width, height);
}

}  // namespace engine
