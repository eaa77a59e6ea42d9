/*
 * Records drawing calls as commands and replays them onto the target when Flush is called. Begin
 * opens a frame, the recording calls append to now_, each working out the output pixels it may
 * touch under the clip set so far, and MarkSetupDone fixes where the setup ends. Flush compares
 * that list with the last frame and with the lists kept per capture slot, then draws nothing, only
 * the damaged parts, or the frame in full from its last cover. A whole frame that was drawn then
 * becomes the list the next one is compared with.
 */
#include "engine/render/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

bool SameRect(const OutRect& a, const OutRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameRect(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Drawn with full alpha (the backends round to 8 bits).
bool Opaque(const Color& c) { return c.a * 255.0f >= 254.5f; }

OutRect ToOut(const PixelRect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

bool Contains(const OutRect& r, const PixelRect& area) {
  return r.x <= static_cast<float>(area.x) && r.y <= static_cast<float>(area.y) &&
         r.x + r.w >= static_cast<float>(area.x + area.w) && r.y + r.h >= static_cast<float>(area.y + area.h);
}
bool Contains(const PixelRect& r, const PixelRect& area) {
  return r.x <= area.x && r.y <= area.y && r.x + r.w >= area.x + area.w && r.y + r.h >= area.y + area.h;
}

// Pixels past a drawn rectangle's edges that the renderers' rounding may still touch.
constexpr float kRoundingMargin = 2;

}  // namespace

void FrameRecord::List::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
}

// Reads the output size afresh each frame, so a resize shows up in Flush as a difference from
// lastOutput_. The last frame and the capture lists are left alone, as Flush still compares
// against them.
void FrameRecord::Begin(const PixelRect& screen) {
  now_.Clear();
  screen_ = screen;
  output_ = {0, 0, target_->outputWidth(), target_->outputHeight()};
  clip_ = output_;
  setupEnd_ = 0;
  midFrame_ = false;
  ended_ = false;
}

void FrameRecord::MarkSetupDone() { setupEnd_ = now_.commands.size(); }

// The pointer keeps the texture alive until the command is drawn. The id and version are stored
// beside it because comparisons run after Release has dropped the pointer; 0 stands for no
// texture.
void FrameRecord::Keep(const std::shared_ptr<Texture>& texture, Command& c) {
  c.texture = texture;
  c.textureId = texture ? texture->id() : 0;
  c.version = texture ? texture->version() : 0;
}

// Depends on clip_, so it must run while the command is being recorded, before a later SetClip
// changes it. With x 10.4 and width 5 the left edge is floor(8.4) = 8 and the right edge
// ceil(17.4) = 18, giving 10 pixels before clipping.
PixelRect FrameRecord::Within(const OutRect& r) const {
  // Written as a negated comparison so that a NaN size is rejected together with zero and negative
  // ones.
  if (!(r.w > 0) || !(r.h > 0)) return {};
  const float x0 = std::floor(r.x - kRoundingMargin), y0 = std::floor(r.y - kRoundingMargin);
  const float x1 = std::ceil(r.x + r.w + kRoundingMargin), y1 = std::ceil(r.y + r.h + kRoundingMargin);
  // Far outside the output (and NaN) clamps to it.
  const auto clamp = [](float v, int lo, int hi) {
    // The bounds are tested before the cast because converting a float that does not fit in an int
    // is undefined. NaN fails the first test and gives lo.
    return v >= static_cast<float>(lo) ? (v <= static_cast<float>(hi) ? static_cast<int>(v) : hi) : lo;
  };
  const int ox1 = output_.x + output_.w, oy1 = output_.y + output_.h;
  const PixelRect bounds{clamp(x0, 0, ox1), clamp(y0, 0, oy1), 0, 0};
  const PixelRect rect{bounds.x, bounds.y, clamp(x1, 0, ox1) - bounds.x, clamp(y1, 0, oy1) - bounds.y};
  return DamageRegion::Intersection(rect, clip_);
}

void FrameRecord::Push(Command&& c) { now_.commands.push_back(std::move(c)); }

void FrameRecord::Clear(Color color) {
  Command c;
  c.op = Command::Op::Clear;
  c.color = color;
  c.area = output_;  // a clear ignores the clip
  Push(std::move(c));
}

void FrameRecord::FillRect(const OutRect& rect, Color color) {
  Command c;
  c.op = Command::Op::Fill;
  c.rect = rect;
  c.color = color;
  c.area = Within(rect);
  Push(std::move(c));
}

void FrameRecord::DrawTexture(Texture& texture, const PixelRect& src, const OutRect& dst, Color tint,
                              bool flipX, bool flipY) {
  Command c;
  c.op = Command::Op::Copy;
  // shared_from_this needs a texture that a shared_ptr already owns.
  Keep(texture.shared_from_this(), c);
  c.pixels = src;
  c.rect = dst;
  c.color = tint;
  c.flipX = flipX;
  c.flipY = flipY;
  c.area = Within(dst);
  Push(std::move(c));
}

void FrameRecord::DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) {
  Command c;
  c.op = Command::Op::Geometry;
  Keep(texture ? texture->shared_from_this() : nullptr, c);
  // Offsets are stored, not pointers, since the shared arrays may move as they grow. After a first
  // mesh of 4 vertices and 6 indices, the next one gets firstVertex 4 and firstIndex 6; its
  // indices still count from its own first vertex.
  c.firstVertex = static_cast<int>(now_.vertices.size());
  c.vertexCount = vertexCount;
  c.firstIndex = static_cast<int>(now_.indices.size());
  c.indexCount = indexCount;
  now_.vertices.insert(now_.vertices.end(), vertices, vertices + vertexCount);
  now_.indices.insert(now_.indices.end(), indices, indices + indexCount);
  if (vertexCount > 0) c.area = Within(VertexBounds(vertices, vertexCount));
  Push(std::move(c));
}

void FrameRecord::SetClip(const PixelRect* rect) {
  Command c;
  c.op = Command::Op::Clip;
  c.clipOn = rect != nullptr;
  if (rect) c.pixels = *rect;
  // clip_ is cut to the output for working out areas, while the command keeps the rectangle as
  // given, which is what the backend receives in a full drawing.
  clip_ = rect ? DamageRegion::Intersection(*rect, output_) : output_;
  Push(std::move(c));
}

void FrameRecord::Capture(int slot, const Texture& texture, float blur) {
  Command c;
  c.op = Command::Op::Capture;
  c.slot = slot;
  c.blur = blur;
  // Only the id is kept: the texture is what the capture writes to, not something it draws from.
  c.textureId = texture.id();
  Push(std::move(c));
}

void FrameRecord::Release(List& list) {
  for (Command& c : list.commands) c.texture.reset();
}

// Each command comes with its own list because geometry offsets mean something only there; equal
// meshes at different offsets still match.
bool FrameRecord::Same(const List& a, const Command& ca, const List& b, const Command& cb) {
  if (ca.op != cb.op) return false;
  switch (ca.op) {
    case Command::Op::Clear:
      return SameColor(ca.color, cb.color);
    case Command::Op::Fill:
      return SameColor(ca.color, cb.color) && SameRect(ca.rect, cb.rect);
    case Command::Op::Copy:
      return ca.textureId == cb.textureId && ca.version == cb.version && SameRect(ca.pixels, cb.pixels) &&
             SameRect(ca.rect, cb.rect) && SameColor(ca.color, cb.color) && ca.flipX == cb.flipX &&
             ca.flipY == cb.flipY;
    case Command::Op::Geometry:
      // The bytes are compared, so values that are equal but stored differently, such as 0.0 and
      // -0.0, count as a change and cost just a redraw.
      return ca.textureId == cb.textureId && ca.version == cb.version && ca.vertexCount == cb.vertexCount &&
             ca.indexCount == cb.indexCount &&
             std::memcmp(&a.vertices[ca.firstVertex], &b.vertices[cb.firstVertex],
                         sizeof(OutVertex) * static_cast<size_t>(ca.vertexCount)) == 0 &&
             std::memcmp(&a.indices[ca.firstIndex], &b.indices[cb.firstIndex],
                         sizeof(int) * static_cast<size_t>(ca.indexCount)) == 0;
    case Command::Op::Clip:
      return ca.clipOn == cb.clipOn && (!ca.clipOn || SameRect(ca.pixels, cb.pixels));
    case Command::Op::Capture:
      return ca.slot == cb.slot && ca.textureId == cb.textureId && ca.blur == cb.blur;
  }
  return false;
}

bool FrameRecord::SamePrefix(const List& a, const List& b, size_t end) {
  if (a.commands.size() < end || b.commands.size() < end) return false;
  for (size_t i = 0; i < end; ++i)
    if (!Same(a, a.commands[i], b, b.commands[i])) return false;
  return true;
}

// Takes the clip as recorded. A clip that leaves out even one pixel of the screen means something
// underneath could still show, so the command is no cover.
bool FrameRecord::Covers(const Command& c, const PixelRect& clip, bool clipOn) const {
  if (clipOn && !Contains(clip, screen_)) return false;
  if (c.op == Command::Op::Fill) return Opaque(c.color) && Contains(c.rect, screen_);
  if (c.op == Command::Op::Copy)
    return c.texture && c.texture->opaque() && Opaque(c.color) && Contains(c.rect, screen_);
  return false;
}

// Geometry is looked up in now_, so only commands of now_ may be passed, and before it is cleared
// or swapped away.
void FrameRecord::Draw(const Command& c) {
  switch (c.op) {
    case Command::Op::Clear:
      target_->Clear(c.color);
      break;
    case Command::Op::Fill:
      target_->FillRect(c.rect, c.color);
      break;
    case Command::Op::Copy:
      target_->DrawTexture(*c.texture, c.pixels, c.rect, c.color, c.flipX, c.flipY);
      break;
    case Command::Op::Geometry:
      target_->DrawGeometry(c.texture.get(), &now_.vertices[c.firstVertex], c.vertexCount,
                            &now_.indices[c.firstIndex], c.indexCount);
      break;
    case Command::Op::Clip:
      target_->SetClip(c.clipOn ? &c.pixels : nullptr);
      break;
    case Command::Op::Capture:
      break;
  }
}

void FrameRecord::Diff(const List& a, const List& b, DamageRegion& out) {
  const size_t na = a.commands.size(), nb = b.commands.size(), both = std::min(na, nb);
  size_t prefix = 0;
  while (prefix < both && Same(a, a.commands[prefix], b, b.commands[prefix])) ++prefix;
  size_t suffix = 0;
  // The suffix may not reach into the prefix, or one command would be matched twice. For A B C D
  // against A X C D the prefix is 1 and the suffix 2, leaving B and X.
  while (suffix < both - prefix &&
         Same(a, a.commands[na - 1 - suffix], b, b.commands[nb - 1 - suffix]))
    ++suffix;
  // Areas of the old frame count too: where a command vanished or moved away, what lies beneath
  // must be painted again.
  for (size_t i = prefix; i < na - suffix; ++i) out.Add(a.commands[i].area);
  for (size_t i = prefix; i < nb - suffix; ++i) out.Add(b.commands[i].area);
  // The same command under another clip (one changed before it) draws other pixels.
  for (size_t k = 0; k < suffix; ++k) {
    const PixelRect& pa = a.commands[na - 1 - k].area;
    const PixelRect& pb = b.commands[nb - 1 - k].area;
    if (!SameRect(pa, pb)) {
      out.Add(pa);
      out.Add(pb);
    }
  }
}

bool FrameRecord::CanDrawOnly(const DamageRegion& damage, size_t cover) const {
  // At 1920 x 1080, 2073600 pixels, damage up to 1036800 pixels is drawn alone; anything above
  // goes to a full drawing.
  if (damage.whole() || damage.area() * 2 > DamageRegion::Area(output_)) return false;
  // Each part is painted afresh: over an opaque clear, or over the cover where the part lies
  // on the screen. A translucent clear would blend into the old frame.
  bool cleared = false;
  for (size_t i = 0; i < now_.commands.size(); ++i) {
    const Command& c = now_.commands[i];
    if (c.op != Command::Op::Clear) continue;
    if (!Opaque(c.color)) return false;
    // Only a clear within the setup counts, because DrawOnly replays the setup for each part
    // before anything else.
    if (i < setupEnd_) cleared = true;
  }
  if (cleared) return true;
  if (cover >= now_.commands.size()) return false;
  for (const PixelRect& r : damage.rects())
    if (!Contains(screen_, r)) return false;
  return true;
}

void FrameRecord::DrawOnly(const DamageRegion& damage, size_t start) {
  const std::vector<Command>& cs = now_.commands;
  for (const PixelRect& part : damage.rects()) {
    // clip is narrowed to the part for each command, while cut stays as recorded. With a clip of
    // 0, 0, 100, 100 and a part at 90, 90 of size 20 x 20, the backend's clip becomes 90, 90, 10,
    // 10 and cut remains 100 x 100.
    PixelRect clip = output_, cut = output_;  // cut: the clip as the backend was given it
    PixelRect applied{};
    bool anyApplied = false;
    auto apply = [&](const PixelRect& r) {
      // Avoids setting the same clip twice in a row. anyApplied is needed because the initial
      // value of applied was never sent to the backend.
      if (anyApplied && SameRect(applied, r)) return;
      target_->SetClip(&r);
      applied = r;
      anyApplied = true;
    };
    for (size_t i = 0; i < cs.size(); ++i) {
      const Command& c = cs[i];
      // Clips are followed even in the stretch skipped below, since one set before start may still
      // be in force at the cover.
      if (c.op == Command::Op::Clip) {
        clip = c.clipOn ? DamageRegion::Intersection(c.pixels, output_) : output_;
        cut = c.clipOn ? PixelRect{c.pixels.x, c.pixels.y, std::max(c.pixels.w, 0), std::max(c.pixels.h, 0)}
                       : output_;
        continue;
      }
      // Captures need no work here: Flush takes this path only when those from the cover on still
      // hold, and the ones beneath it are not needed.
      if (c.op == Command::Op::Capture || (i >= setupEnd_ && i < start)) continue;
      if (DamageRegion::Empty(DamageRegion::Intersection(c.area, part))) continue;
      if (c.op == Command::Op::Clear) {
        // A clear ignores the clip: an opaque fill of the part paints the same.
        apply(part);
        target_->FillRect(ToOut(part), c.color);
        continue;
      }
      apply(DamageRegion::Intersection(clip, part));  // not empty: the area lies in the clip
      // The cut is taken back straight after the mesh, so it does not carry over to later drawing
      // on the target.
      if (c.op == Command::Op::Geometry) target_->SetTriangleCut(&cut);
      Draw(c);
      if (c.op == Command::Op::Geometry) target_->SetTriangleCut(nullptr);
    }
  }
  // The clip a full drawing leaves.
  for (size_t i = cs.size(); i-- > 0;)
    if (cs[i].op == Command::Op::Clip) {
      Draw(cs[i]);
      return;
    }
  target_->SetClip(nullptr);
}

bool FrameRecord::Flush(const CaptureFn& capture, bool endOfFrame) {
  // Begin resets this flag, so the branch only serves calls made after the end of the same frame.
  // With nothing recorded since, the earlier answer is repeated.
  if (ended_) {
    // Drawn already at its end (to be read): anything after that goes straight out, and the next
    // frame is drawn in full.
    if (now_.commands.empty()) return endedDrawn_;
    for (const Command& c : now_.commands)
      if (c.op != Command::Op::Capture) Draw(c);
    now_.Clear();
    lastKept_ = false;
    lastDiff_.SetWhole();
    changed_.SetWhole();
    return endedDrawn_ = true;
  }
  const std::vector<Command>& cs = now_.commands;
  const size_t n = cs.size();
  const bool whole = endOfFrame && !midFrame_;
  ended_ = endOfFrame;

  // Which captures still hold what their input draws.
  std::vector<char> valid(n, 0);
  // Only the first flush of a frame can find a capture valid: after a flush in mid-frame, now_ no
  // longer starts at the frame's beginning and its prefix does not tell all that was drawn.
  for (size_t i = 0; i < n; ++i)
    if (cs[i].op == Command::Op::Capture && !midFrame_) {
      const size_t slot = static_cast<size_t>(cs[i].slot);
      // The commands before it and the capture itself (its blur) as when it was made.
      valid[i] = slot < captured_.size() && captured_[slot].commands.size() == i + 1 &&
                 SamePrefix(now_, captured_[slot], i + 1);
    }

  // The last opaque cover of the whole screen hides everything drawn before it, unless a capture
  // that must be made again reads it for something drawn after the cover.
  size_t cover = n;
  {
    PixelRect clip{};
    bool clipOn = false;
    for (size_t i = 0; i < n; ++i) {
      if (cs[i].op == Command::Op::Clip) {
        clipOn = cs[i].clipOn;
        clip = cs[i].pixels;
      } else if (i >= setupEnd_ && Covers(cs[i], clip, clipOn)) {
        cover = i;
      }
    }
  }
  // A stale capture under the cover matters only if its texture is drawn at or after the cover.
  // Then the cover is given up by setting it to n, which also ends the outer loop, and everything
  // is drawn so that the capture reads the right pixels.
  if (cover < n) {
    for (size_t i = setupEnd_; i < cover && cover < n; ++i) {
      if (cs[i].op != Command::Op::Capture || valid[i]) continue;
      for (size_t j = cover; j < n; ++j)
        if ((cs[j].op == Command::Op::Copy || cs[j].op == Command::Op::Geometry) &&
            cs[j].textureId == cs[i].textureId) {
          cover = n;
          break;
        }
    }
  }

  // A capture made again reads the frame, which outside a damaged part is still the old one:
  // the frame is drawn in full. One under the cover is not made at all.
  bool capturesKept = true;
  for (size_t i = cover < n ? cover : 0; i < n; ++i)
    capturesKept = capturesKept && (cs[i].op != Command::Op::Capture || valid[i]);

  DamageRegion diff;
  if (whole && capturesKept && lastKept_ && SameRect(lastOutput_, output_))
    Diff(last_, now_, diff);
  else
    diff.SetWhole();
  // What changed now and what changed in the frame before (drawn again for its ready-scaled copies).
  DamageRegion damage = diff;
  // A change in one frame is thus drawn in that frame and the next. If two equal frames follow it,
  // the first repaints the part, and the second finds no damage and can be skipped.
  damage.Add(lastDiff_);
  damage.Limit(output_);
  if (whole && reusesFrame_ && damage.empty()) {
    // last_ stays as it is, because the target still shows that frame.
    now_.Clear();
    lastDiff_.Reset();
    changed_.Reset();
    return endedDrawn_ = false;
  }

  if (whole && keepsDrawnFrame_ && CanDrawOnly(damage, cover)) {
    DrawOnly(damage, cover < n ? cover : setupEnd_);
    changed_ = damage;
  } else {
    for (size_t i = 0; i < setupEnd_ && i < n; ++i) Draw(cs[i]);
    size_t start = setupEnd_;
    if (cover < n) {
      // The clip in force at the cover.
      for (size_t i = cover; i-- > setupEnd_;)
        if (cs[i].op == Command::Op::Clip) {
          Draw(cs[i]);
          break;
        }
      start = cover;
    }
    for (size_t i = start; i < n; ++i) {
      const Command& c = cs[i];
      if (c.op != Command::Op::Capture) {
        Draw(c);
        continue;
      }
      if (valid[i]) continue;
      // Must happen at this point of the replay: the target then holds what was drawn before the
      // capture and nothing recorded after it.
      if (capture) capture(c.slot);
      if (midFrame_) continue;
      const size_t slot = static_cast<size_t>(c.slot);
      if (captured_.size() <= slot) captured_.resize(slot + 1);
      List& kept = captured_[slot];
      kept.Clear();
      // The capture itself is included, so the list has i + 1 commands, the length the validity
      // test above expects, and a changed blur is noticed.
      kept.commands.assign(cs.begin(), cs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      kept.vertices = now_.vertices;
      kept.indices = now_.indices;
      // Ids and versions are enough for comparing, so the kept list does not hold textures alive.
      Release(kept);
    }
    changed_.Reset();
    changed_.SetWhole();
  }

  lastDiff_ = diff;
  if (whole) {
    // Swapping hands over the commands without copying them; now_ then holds the older frame,
    // which is cleared below while its storage is reused. This must come after drawing, since
    // Release drops the textures.
    std::swap(last_, now_);
    Release(last_);
    lastKept_ = true;
    lastOutput_ = output_;
  } else {
    midFrame_ = true;
    // A list cut in two by a flush cannot stand for the whole frame, so the next frame has nothing
    // to compare with and is drawn in full.
    last_.Clear();
    lastKept_ = false;
  }
  now_.Clear();
  setupEnd_ = 0;
  return endedDrawn_ = true;
}

}  // namespace engine
