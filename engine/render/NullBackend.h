#pragma once
// The null backend: draws nothing and records every call, for unit tests. Its output is the
// design size by default, so output pixels are design pixels with y flipped; each record also
// carries its box in design pixels (y up).
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct DrawRecord {
  enum class Type { Clear, FillRect, Texture, Geometry, Clip, Target };
  Type type = Type::Clear;
  const Texture* texture = nullptr;
  std::string textureName;
  Color color;      // fill colour, tint, or the first vertex's colour
  OutRect rect;     // output pixels; for geometry the vertices' bounding box
  Rect designRect;  // the same box in design pixels (y up)
  int vertexCount = 0;
};

class NullBackend final : public RenderBackend {
 public:
  explicit NullBackend(int width = 1080, int height = 1920);
  ~NullBackend() override;

  Kind kind() const override { return Kind::Null; }
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  std::uint64_t generation() const override { return generation_; }
  bool BeginFrame() override;
  void EndFrame() override { ++frames_; }
  void Clear(Color color) override;
  void FillRect(const OutRect& rect, Color color) override;
  void DrawTexture(Texture& texture, const PixelRect& src, const OutRect& dst, Color tint, bool flipX,
                   bool flipY) override;
  void DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void SetClip(const PixelRect* rect) override;
  bool SetTarget(Texture* target) override;
  bool ReadPixels(const PixelRect& rect, std::vector<std::uint32_t>& out) override;
  bool SaveScreenshot(const std::string& path) override;

  // The records of the frame being drawn, or of the last one once it ended.
  const std::vector<DrawRecord>& records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  // Only the picture and shape draws (textures, fills, geometry) of the records.
  std::vector<DrawRecord> Draws() const;
  int frames() const { return frames_; }
  // Records keep coming across frames when true (default false: BeginFrame clears them).
  bool keepAcrossFrames = false;

 private:
  void Add(DrawRecord r);
  int width_, height_;
  std::uint64_t generation_;
  std::vector<DrawRecord> records_;
  int frames_ = 0;
};

}  // namespace engine
