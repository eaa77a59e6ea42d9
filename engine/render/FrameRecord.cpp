#include "engine/render/FrameRecord.h"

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

bool Contains(const OutRect& r, const PixelRect& area) {
  return r.x <= static_cast<float>(area.x) && r.y <= static_cast<float>(area.y) &&
         r.x + r.w >= static_cast<float>(area.x + area.w) && r.y + r.h >= static_cast<float>(area.y + area.h);
}
bool Contains(const PixelRect& r, const PixelRect& area) {
  return r.x <= area.x && r.y <= area.y && r.x + r.w >= area.x + area.w && r.y + r.h >= area.y + area.h;
}

}  // namespace

void FrameRecord::List::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
}

void FrameRecord::Begin(const PixelRect& screen) {
  now_.Clear();
  screen_ = screen;
  setupEnd_ = 0;
  midFrame_ = false;
}

void FrameRecord::MarkSetupDone() { setupEnd_ = now_.commands.size(); }

void FrameRecord::Keep(const std::shared_ptr<Texture>& texture, Command& c) {
  c.texture = texture;
  c.textureId = texture ? texture->id() : 0;
  c.version = texture ? texture->version() : 0;
}

void FrameRecord::Clear(Color color) {
  Command c;
  c.op = Command::Op::Clear;
  c.color = color;
  now_.commands.push_back(std::move(c));
}

void FrameRecord::FillRect(const OutRect& rect, Color color) {
  Command c;
  c.op = Command::Op::Fill;
  c.rect = rect;
  c.color = color;
  now_.commands.push_back(std::move(c));
}

void FrameRecord::DrawTexture(Texture& texture, const PixelRect& src, const OutRect& dst, Color tint,
                              bool flipX, bool flipY) {
  Command c;
  c.op = Command::Op::Copy;
  Keep(texture.shared_from_this(), c);
  c.pixels = src;
  c.rect = dst;
  c.color = tint;
  c.flipX = flipX;
  c.flipY = flipY;
  now_.commands.push_back(std::move(c));
}

void FrameRecord::DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) {
  Command c;
  c.op = Command::Op::Geometry;
  Keep(texture ? texture->shared_from_this() : nullptr, c);
  c.firstVertex = static_cast<int>(now_.vertices.size());
  c.vertexCount = vertexCount;
  c.firstIndex = static_cast<int>(now_.indices.size());
  c.indexCount = indexCount;
  now_.vertices.insert(now_.vertices.end(), vertices, vertices + vertexCount);
  now_.indices.insert(now_.indices.end(), indices, indices + indexCount);
  now_.commands.push_back(std::move(c));
}

void FrameRecord::SetClip(const PixelRect* rect) {
  Command c;
  c.op = Command::Op::Clip;
  c.clipOn = rect != nullptr;
  if (rect) c.pixels = *rect;
  now_.commands.push_back(std::move(c));
}

void FrameRecord::Capture(int slot, const Texture& texture, float blur) {
  Command c;
  c.op = Command::Op::Capture;
  c.slot = slot;
  c.blur = blur;
  c.textureId = texture.id();
  now_.commands.push_back(std::move(c));
}

void FrameRecord::Release(List& list) {
  for (Command& c : list.commands) c.texture.reset();
}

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

bool FrameRecord::Covers(const Command& c, const PixelRect& clip, bool clipOn) const {
  if (clipOn && !Contains(clip, screen_)) return false;
  if (c.op == Command::Op::Fill) return Opaque(c.color) && Contains(c.rect, screen_);
  if (c.op == Command::Op::Copy)
    return c.texture && c.texture->opaque() && Opaque(c.color) && Contains(c.rect, screen_);
  return false;
}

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

bool FrameRecord::Flush(const CaptureFn& capture, bool endOfFrame) {
  const std::vector<Command>& cs = now_.commands;
  const size_t n = cs.size();
  const bool whole = endOfFrame && !midFrame_;
  const bool repeat = whole && last_.commands.size() == n && SamePrefix(now_, last_, n);
  // The first repeat is still drawn: pictures drawn the same way twice running are drawn from
  // their ready-scaled copies from then on, and the frame kept should be that one.
  if (repeat && reusesFrame_ && lastWasRepeat_) {
    now_.Clear();
    return false;
  }
  lastWasRepeat_ = repeat;

  // Which captures still hold what their input draws.
  std::vector<char> valid(n, 0);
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
    if (capture) capture(c.slot);
    if (midFrame_) continue;
    const size_t slot = static_cast<size_t>(c.slot);
    if (captured_.size() <= slot) captured_.resize(slot + 1);
    List& kept = captured_[slot];
    kept.Clear();
    kept.commands.assign(cs.begin(), cs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    kept.vertices = now_.vertices;
    kept.indices = now_.indices;
    Release(kept);
  }

  if (whole) {
    std::swap(last_, now_);
    Release(last_);
  } else {
    midFrame_ = true;
    last_.Clear();
  }
  now_.Clear();
  setupEnd_ = 0;
  return true;
}

}  // namespace engine
