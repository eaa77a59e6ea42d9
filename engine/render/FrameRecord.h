#pragma once
// FrameRecord: a frame's drawing calls kept instead of drawn, then drawn onto the real backend in
// one go. Kept, the frame can leave out what it would draw for nothing: everything under the last
// opaque picture or fill that covers the whole design screen, and the captures of the frame
// (blurred backdrops) whose input is drawn the same as when they were last made. It also tells
// whether a frame draws exactly what the one before it drew.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

class FrameRecord final : public RenderBackend {
 public:
  explicit FrameRecord(RenderBackend& target) : target_(&target) {}

  // What the frame draws on; the record answers its size and kind.
  RenderBackend& target() const { return *target_; }
  Kind kind() const override { return target_->kind(); }
  int outputWidth() const override { return target_->outputWidth(); }
  int outputHeight() const override { return target_->outputHeight(); }
  std::uint64_t generation() const override { return target_->generation(); }
  bool BeginFrame() override { return true; }
  void EndFrame() override {}

  void Clear(Color color) override;
  void FillRect(const OutRect& rect, Color color) override;
  void DrawTexture(Texture& texture, const PixelRect& src, const OutRect& dst, Color tint, bool flipX,
                   bool flipY) override;
  void DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void SetClip(const PixelRect* rect) override;
  // Targets and reads need the frame drawn: the caller flushes first and uses the target itself.
  bool SetTarget(Texture*) override { return false; }
  bool ReadPixels(const PixelRect&, std::vector<std::uint32_t>&) override { return false; }
  bool SaveScreenshot(const std::string&) override { return false; }

  // Starts a frame: what is recorded before MarkSetupDone (the clear, the bars) is always drawn.
  void Begin(const PixelRect& screen);
  void MarkSetupDone();
  // A capture of everything drawn so far into `slot`'s texture, blurred by `blur`; Flush has
  // `capture` make it.
  void Capture(int slot, const Texture& texture, float blur);

  // Draws the record onto the target and empties it. `capture(slot)` reads and blurs the target's
  // frame into the slot's texture when its input changed. Returns false when nothing was drawn
  // because the frame equals the last one drawn (and the target still shows it).
  using CaptureFn = std::function<void(int slot)>;
  bool Flush(const CaptureFn& capture, bool endOfFrame);
  // Frames that must be drawn in full (a window's back buffer does not keep the last frame).
  void SetReusesFrame(bool reuses) { reusesFrame_ = reuses; }

 private:
  struct Command {
    enum class Op : std::uint8_t { Clear, Fill, Copy, Geometry, Clip, Capture };
    Op op = Op::Clear;
    bool flipX = false, flipY = false, clipOn = false;
    Color color;
    OutRect rect;
    PixelRect pixels;  // the copy's source, the clip
    std::shared_ptr<Texture> texture;
    std::uint64_t textureId = 0, version = 0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    int slot = -1;
    float blur = 0;
  };
  struct List {
    std::vector<Command> commands;
    std::vector<OutVertex> vertices;
    std::vector<int> indices;
    void Clear();
  };
  static bool Same(const List& a, const Command& ca, const List& b, const Command& cb);
  // The commands [0, end) of a and b are the same.
  static bool SamePrefix(const List& a, const List& b, size_t end);
  bool Covers(const Command& c, const PixelRect& clip, bool clipOn) const;
  void Draw(const Command& c);
  void Keep(const std::shared_ptr<Texture>& texture, Command& c);
  // Only compared from now on: lets go of the textures.
  static void Release(List& list);

  RenderBackend* target_;
  PixelRect screen_;
  List now_;
  List last_;                   // the last frame drawn in full
  std::vector<List> captured_;  // per slot: the commands its texture was made from
  size_t setupEnd_ = 0;
  bool midFrame_ = false;  // flushed before the frame ended: nothing of it compares
  bool reusesFrame_ = true;
  bool lastWasRepeat_ = false;  // the last frame drawn equalled the one before it
};

}  // namespace engine
