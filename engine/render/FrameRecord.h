#pragma once
// FrameRecord: a frame's drawing calls kept instead of drawn, then drawn onto the real backend in
// one go. Kept, the frame can leave out what it would draw for nothing: everything under the last
// opaque picture or fill that covers the whole design screen, and the captures of the frame
// (blurred backdrops) whose input is drawn the same as when they were last made. Compared with the
// last frame drawn, a frame that changes only a small part of the output is drawn there alone,
// onto the frame the target kept, every clip cut to that part; a frame equal to the last one is
// not drawn at all.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DamageRegion.h"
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
  // because the frame equals the last one drawn (and the target still shows it). Once the end of
  // the frame was flushed, later flushes of the same frame give the same answer.
  using CaptureFn = std::function<void(int slot)>;
  bool Flush(const CaptureFn& capture, bool endOfFrame);
  // Whether a frame equal to the last one may be left undrawn (the output still shows it).
  void SetReusesFrame(bool reuses) { reusesFrame_ = reuses; }
  // Whether the target still holds the last frame drawn, so that only what changed need be drawn
  // (not a window's back buffer that is lost at each present).
  void SetKeepsDrawnFrame(bool keeps) { keepsDrawnFrame_ = keeps; }
  // What the last flush at the end of a frame changed on the target (whole: drawn in full).
  const DamageRegion& changed() const { return changed_; }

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
    PixelRect area;  // the output pixels it may change (in its clip); none for clips and captures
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
  // Adds what differs between two frames: the areas of the commands that are not in both, and
  // of the common ones that a changed clip draws elsewhere.
  static void Diff(const List& a, const List& b, DamageRegion& out);
  bool Covers(const Command& c, const PixelRect& clip, bool clipOn) const;
  PixelRect Within(const OutRect& r) const;  // r's pixels (rounding allowed for) in the clip
  void Push(Command&& c);
  void Draw(const Command& c);
  // Whether the damage is small enough to be drawn alone, each of its parts painted afresh (by an
  // opaque clear, or by the cover where the part lies on the screen).
  bool CanDrawOnly(const DamageRegion& damage, size_t cover) const;
  // The setup and the commands from `start` on, only inside the damage, over the kept frame.
  void DrawOnly(const DamageRegion& damage, size_t start);
  void Keep(const std::shared_ptr<Texture>& texture, Command& c);
  // Only compared from now on: lets go of the textures.
  static void Release(List& list);

  RenderBackend* target_;
  PixelRect screen_;
  PixelRect output_;  // the whole target
  PixelRect clip_;    // the clip in force while recording (the output when none)
  List now_;
  List last_;                   // the last frame drawn, all of its commands
  bool lastKept_ = false;       // last_ is what the target holds
  PixelRect lastOutput_;
  std::vector<List> captured_;  // per slot: the commands its texture was made from
  size_t setupEnd_ = 0;
  bool midFrame_ = false;  // flushed before the frame ended: nothing of it compares
  bool reusesFrame_ = true;
  bool keepsDrawnFrame_ = true;
  bool ended_ = false;      // the end of this frame was flushed
  bool endedDrawn_ = true;  // and what that flush answered
  // What the last frame changed: drawn for the first time, its pictures come from the renderer's
  // ready-scaled copies only from the next frame on, which draws that part again.
  DamageRegion lastDiff_;
  DamageRegion changed_;
};

}  // namespace engine
