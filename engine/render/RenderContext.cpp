/*
 * Turns quads, sliced and filled pictures, lines, meshes and text given in y-up design units into
 * draws in y-down output pixels. A local transform is followed by the view and then the base
 * mapping (toOut_), and the result goes to out_: the record during a frame, or the backend itself
 * for the null kind, render targets and between frames. BeginFrame sets the mapping, bars and
 * first clip, draws follow, and EndFrame plays the record out and either shows the new frame or
 * keeps the old one. Clips are a stack of output rects whose top is sent by ApplyClip, which also
 * sets the clippedOut_ flag that lets draws stop early. Meshes are built in shared scratch
 * vectors, so one mesh must be handed over before the next is begun.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace engine {
namespace {

// Out-of-range channels are clamped before scaling, and adding 0.5 makes the cast round to
// nearest: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Tolerance for comparing both output pixels and texels: a thousandth of one absorbs float error
// from the transforms without hiding a real offset.
constexpr float kEps = 1e-3f;

bool Near(float a, float b) { return std::fabs(a - b) < kEps; }

bool Integral(float v) { return std::fabs(v - std::round(v)) < kEps; }

// Output coordinates the renderer can take: finite and not absurdly far (it turns them into
// integers). A degenerate transform (NaN, a huge scale) draws nothing instead.
bool Sane(float v) { return std::fabs(v) < 1e6f; }
// One bad corner rejects the whole shape. NaN is caught too, as every comparison with it is false.
bool Sane(const Vector2* p, int n) {
  for (int i = 0; i < n; ++i)
    if (!Sane(p[i].x) || !Sane(p[i].y)) return false;
  return true;
}
bool Sane(const std::vector<OutVertex>& v) {
  for (const OutVertex& o : v)
    if (!Sane(o.x) || !Sane(o.y) || !Sane(o.u) || !Sane(o.v)) return false;
  return true;
}

// Rects that do not meet give a zero size, not a negative one: {0,0,10,10} with {20,0,5,5} has x0
// = 20 and x1 = 10, so the width is 0. ApplyClip reads that as nothing visible.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Glyph pictures are made for whole pixel sizes; above 64 px every other size is shared so that a
// scale animation makes few faces.
int QuantisePixelSize(float target) {
  // Written as a negated test so that NaN also gives 0, which DrawTextRun takes as no glyph
  // pictures at all.
  if (!(target > 0)) return 0;
  target = std::min(target, 512.0f);  // larger text is drawn from enlarged pictures
  const int p = static_cast<int>(std::lround(target));
  if (p <= 64) return std::max(p, 0);
  // Steps of 2 up to 128 and of 4 above: 99 gives lround(49.5) * 2 = 100, and 130 gives
  // lround(32.5) * 4 = 132.
  if (p <= 128) return static_cast<int>(std::lround(target / 2)) * 2;
  return static_cast<int>(std::lround(target / 4)) * 4;
}

// Pushes a direction out to the edge of the square from -1 to 1 by dividing by its larger
// component: 45 degrees gives (1, 1), 30 degrees about (1, 0.58). The larger of |cos| and |sin| is
// at least about 0.7, so the division cannot be by zero.
Vector2 SquarePoint(float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  const float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

// A quarter turn counter-clockwise where y is up: (1, 0) becomes (0, 1). Lines take their left
// side from it.
Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

// The rect's corners through xf in the order quads take them: lower left, upper left, upper right,
// lower right.
std::array<Vector2, 4> Corners(const Rect& r, const Affine2& xf) {
  return {xf.Apply({r.x, r.y}), xf.Apply({r.x, r.y + r.height}), xf.Apply({r.x + r.width, r.y + r.height}),
          xf.Apply({r.x + r.width, r.y})};
}

// A linear fill keeps the share `amount` of one axis: of the rect's span (pos, size) and of the
// texture's (lo, hi), from the far end when fromEnd.
void CutSpan(float& pos, float& size, float& lo, float& hi, float amount, bool fromEnd) {
  // The parameters are changed in place, so the old values are kept first. With pos 10, size 100,
  // texture 0..1 and amount 0.25 from the far end, the result is pos 85, size 25, texture 0.75..1:
  // the picture is cut, not squeezed.
  const float whole = size, uvLo = lo, uvHi = hi;
  size = whole * amount;
  if (fromEnd) {
    pos = pos + whole - size;
    lo = uvHi - (uvHi - uvLo) * amount;
  } else {
    hi = uvLo + (uvHi - uvLo) * amount;
  }
}

}  // namespace

// Expects p already in output pixels and v already running down; callers holding y-up texture
// coordinates pass 1 - v.
OutVertex MakeOutVertex(Vector2 p, Color c, float u, float v) {
  OutVertex o;
  o.x = p.x;
  o.y = p.y;
  o.r = Byte(c.r);
  o.g = Byte(c.g);
  o.b = Byte(c.b);
  o.a = Byte(c.a);
  o.u = u;
  o.v = v;
  return o;
}

RenderContext::RenderContext(RenderBackend& backend) : backend_(&backend), out_(&backend), record_(backend) {
  // Benchmarks time the drawing of every frame, repeated ones too.
  if (std::getenv("WW_REDRAW_UNCHANGED")) skipUnchanged_ = false;
  viewport_ = Viewport::For(backend.outputWidth(), backend.outputHeight());
}

// The area becomes the bottom entry of the clip stack, the one PopClip leaves in place. Nothing is
// sent to the renderer here, so callers follow with ApplyClip.
void RenderContext::ResetMapping(const Affine2& base, const PixelRect& area) {
  base_ = base;
  view_ = Affine2{};
  toOut_ = base_;
  area_ = area;
  clips_.clear();
  clips_.push_back(area_);
}

bool RenderContext::BeginFrame(Color background, bool clear) {
  // Taken again each frame because the output may have been resized. When the backend then
  // declines the frame, the function leaves before touching the record, the mapping or the clips.
  viewport_ = Viewport::For(backend_->outputWidth(), backend_->outputHeight());
  if (!backend_->BeginFrame()) return false;
  // The null backend records calls for tests as they come; the others draw from the record.
  out_ = backend_->kind() == RenderBackend::Kind::Null ? backend_ : static_cast<RenderBackend*>(&record_);
  record_.SetReusesFrame(skipUnchanged_ && backend_->keepsShownFrame());
  record_.SetKeepsDrawnFrame(skipUnchanged_ && backend_->keepsDrawnFrame());
  // Backdrop slots are handed out from the first again, so last frame's textures are reused when
  // their size still fits.
  backdropsUsed_ = 0;
  const float s = viewport_.scale;
  const int x0 = static_cast<int>(std::lround(viewport_.offsetX));
  const int y0 = static_cast<int>(std::lround(viewport_.offsetY));
  // The far edges are rounded themselves instead of rounding a width, so the area and the bar
  // beside it share one pixel edge. With offset 10.4 and extent 100.4 the area runs from 10 to 111
  // and the bar starts at 111.
  const int x1 = static_cast<int>(std::lround(viewport_.offsetX + kDesignWidth * s));
  const int y1 = static_cast<int>(std::lround(viewport_.offsetY + kDesignHeight * s));
  // The minus sign turns y over: design y = 0 lands on the bottom edge of the area and y =
  // kDesignHeight on its top edge.
  ResetMapping({s, 0, 0, -s, viewport_.offsetX, viewport_.offsetY + kDesignHeight * s},
               {x0, y0, x1 - x0, y1 - y0});
  record_.Begin(area_);
  // Counts the draws sent on behalf of callers; the clear and the bars are not included.
  drawCalls_ = 0;
  // The clip left from earlier would cut off the clear and the bars, which lie outside the design
  // area. The area's own clip is applied once they are done.
  out_->SetClip(nullptr);
  background.a = 1;
  if (clear) out_->Clear(background);
  // The bars (at most two, on opposite sides).
  const float ow = static_cast<float>(viewport_.outputWidth), oh = static_cast<float>(viewport_.outputHeight);
  if (x0 > 0) FillBar({0, 0, static_cast<float>(x0), oh});
  if (x1 < viewport_.outputWidth) FillBar({static_cast<float>(x1), 0, ow - static_cast<float>(x1), oh});
  if (y0 > 0) FillBar({0, 0, ow, static_cast<float>(y0)});
  if (y1 < viewport_.outputHeight) FillBar({0, static_cast<float>(y1), ow, oh - static_cast<float>(y1)});
  out_->SetClip(nullptr);
  ApplyClip();
  record_.MarkSetupDone();
  return true;
}

// Bars are painted in BeginFrame, so a change shows from the next frame on. A null picture brings
// back black bars.
void RenderContext::SetBarPicture(SpritePtr picture, Color tint) {
  barPicture_ = std::move(picture);
  barTint_ = tint;
}

void RenderContext::FillBar(const OutRect& bar) {
  Texture* texture = barPicture_ ? barPicture_->texture().get() : nullptr;
  // One arm of the conditional is a temporary, so the result is one as well; binding it to a const
  // reference keeps it alive to the end of the function.
  const Rect& r = barPicture_ ? barPicture_->rect() : Rect{};
  if (!texture || r.width <= 0 || r.height <= 0) {
    out_->FillRect(bar, Color::Black());
    return;
  }
  // The picture covers the whole output, centred (cut on its long side), seen through the bar.
  const float ow = static_cast<float>(viewport_.outputWidth), oh = static_cast<float>(viewport_.outputHeight);
  // The larger ratio makes the picture cover both sides. For a 1000 x 500 output and a 100 x 100
  // picture, s is 10 and cover is {0, -250, 1000, 1000}. Both bars use the same cover, so they
  // show parts of one continuous picture.
  const float s = std::max(ow / r.width, oh / r.height);
  const OutRect cover{(ow - r.width * s) / 2, (oh - r.height * s) / 2, r.width * s, r.height * s};
  const PixelRect clip{static_cast<int>(bar.x), static_cast<int>(bar.y), static_cast<int>(std::ceil(bar.w)),
                       static_cast<int>(std::ceil(bar.h))};
  out_->SetClip(&clip);
  // Sprite rects count y from the bottom of the texture and src counts from the top: in a texture
  // 256 high, a rect at y = 0 with height 100 starts at row 156.
  const PixelRect src{static_cast<int>(r.x), texture->height() - static_cast<int>(r.y + r.height),
                      static_cast<int>(r.width), static_cast<int>(r.height)};
  out_->DrawTexture(*texture, src, cover, barTint_, false, false);
  out_->SetClip(nullptr);
}

// True when the frame was drawn. Without a record the draws have already gone out, so that is the
// answer; false from the record makes EndFrame keep the frame already shown. The callback fills a
// backdrop during playback, when the pixels beneath it exist.
bool RenderContext::FlushRecord(bool endOfFrame) {
  if (out_ != &record_) return true;
  return record_.Flush([this](int slot) { MakeBackdrop(static_cast<size_t>(slot)); }, endOfFrame);
}

// Sends out what is recorded so far while the frame goes on. The clip is then set again so that
// later draws still fall under the top of the stack.
void RenderContext::Flush() {
  FlushRecord(false);
  ApplyClip();
}

// Plays the record with the end-of-frame flag, as EndFrame does, but does not show anything or
// report whether the frame was drawn.
void RenderContext::FlushFrame() {
  FlushRecord(true);
  ApplyClip();
}

bool RenderContext::EndFrame() {
  const bool drawn = FlushRecord(true);
  // Must be read before out_ is put back to the backend on the next line, or the changed parts
  // would not be passed on.
  const bool recorded = out_ == &record_;
  out_ = backend_;
  backend_->SetClip(nullptr);
  // Told before the backend's EndFrame, and just for a frame that was drawn from the record with
  // part of it changed. Without this call the backend must assume that all of it did.
  if (drawn && recorded && !record_.changed().whole()) backend_->ShowOnly(record_.changed().rects());
  if (drawn)
    backend_->EndFrame();
  else
    backend_->KeepFrame();
  return drawn;
}

// The view acts before the base mapping, so it is given in design units. Clips already pushed are
// stored in output pixels and do not move with it.
void RenderContext::SetView(const Affine2& view) {
  view_ = view;
  toOut_ = base_ * view_;
}

void RenderContext::ApplyClip() {
  if (clips_.empty()) {
    clippedOut_ = false;
    out_->SetClip(nullptr);
    return;
  }
  // Renderers differ on an empty clip (some take it as none): draw nothing instead.
  clippedOut_ = clips_.back().w <= 0 || clips_.back().h <= 0;
  out_->SetClip(&clips_.back());
}

// --- Quads ------------------------------------------------------------------------------------

void RenderContext::DrawQuad(const Texture* texture, const Vector2 corners[4], const UvRect& uv, Color tint) {
  if (tint.a <= 0) return;
  // The corners have been through the caller's local transform already; here they get the view and
  // the base mapping. Their order is lower left, upper left, upper right, lower right.
  const Vector2 out[4] = {ToOut(corners[0]), ToOut(corners[1]), ToOut(corners[2]), ToOut(corners[3])};
  QuadOut(texture, out, uv, tint);
}

// Picks the cheapest draw that gives the right picture: a fill for an upright quad without
// texture, a rectangle copy for an upright one on whole texels, and two triangles for the rest.
// Corners are in output pixels, so the lower left one has the larger y.
void RenderContext::QuadOut(const Texture* texture, const Vector2 out[4], const UvRect& uv, Color tint) {
  if (clippedOut_ || !Sane(out, 4) || !Sane(uv.u0) || !Sane(uv.v0) || !Sane(uv.u1) || !Sane(uv.v1)) return;
  // Upright and unmirrored on the output: a plain rectangle copy, the fast path.
  const bool upright = Near(out[0].x, out[1].x) && Near(out[1].y, out[2].y) && Near(out[2].x, out[3].x) &&
                       Near(out[3].y, out[0].y) && out[0].x < out[3].x && out[1].y < out[0].y;
  if (upright) {
    const OutRect dst{out[1].x, out[1].y, out[3].x - out[1].x, out[3].y - out[1].y};
    if (!texture) {
      ++drawCalls_;
      out_->FillRect(dst, tint);
      return;
    }
    // Mirrored coordinates, as DrawSprite makes for flips, fail this test and go on to the
    // triangles, which can run backwards through the texture.
    if (uv.u0 < uv.u1 && uv.v0 < uv.v1) {
      const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
      // v counts up and src.y down, so the top row comes from v1: with height 64, v0 = 0.25 and v1
      // = 0.75, sy is 16 and sh is 32.
      const float sx = uv.u0 * w, sy = (1 - uv.v1) * h, sw = (uv.u1 - uv.u0) * w, sh = (uv.v1 - uv.v0) * h;
      // A part that starts or ends inside a texel is left to the triangles, since rounding it to
      // whole texels would shift or stretch the picture.
      if (Integral(sx) && Integral(sy) && Integral(sw) && Integral(sh)) {
        const PixelRect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                            static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
        if (src.w > 0 && src.h > 0) {
          ++drawCalls_;
          out_->DrawTexture(const_cast<Texture&>(*texture), src, dst, tint, false, false);
        }
        return;
      }
    }
  }
  GeometryQuadOut(texture, out, uv, tint);
}

// Does not check the coordinates itself; QuadOut has done so before calling. The two triangles
// share the diagonal from lower left to upper right.
void RenderContext::GeometryQuadOut(const Texture* texture, const Vector2 out[4], const UvRect& uv,
                                    Color tint) {
  if (clippedOut_) return;
  const OutVertex v[4] = {
      MakeOutVertex(out[0], tint, uv.u0, 1 - uv.v0), MakeOutVertex(out[1], tint, uv.u0, 1 - uv.v1),
      MakeOutVertex(out[2], tint, uv.u1, 1 - uv.v1), MakeOutVertex(out[3], tint, uv.u1, 1 - uv.v0)};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  ++drawCalls_;
  out_->DrawGeometry(const_cast<Texture*>(texture), v, 4, kIdx, 6);
}

void RenderContext::DrawSprite(const Sprite& sprite, const Rect& rect, const Affine2& xf, Color tint,
                               bool flipX, bool flipY) {
  if (tint.a <= 0 || !sprite.texture()) return;
  UvRect uv{sprite.u0(), sprite.v0(), sprite.u1(), sprite.v1()};
  // Swapping the texture's ends mirrors the picture inside an unchanged rect, so position and
  // clipping are the same with or without a flip.
  if (flipX) std::swap(uv.u0, uv.u1);
  if (flipY) std::swap(uv.v0, uv.v1);
  DrawQuad(sprite.texture().get(), Corners(rect, xf).data(), uv, tint);
}

void RenderContext::DrawSliced(const Sprite& sprite, const Rect& rect, const Affine2& xf, Color tint,
                               float borderScale, bool fillCenter) {
  if (tint.a <= 0 || !sprite.texture()) return;
  if (!sprite.hasBorder()) {
    DrawSprite(sprite, rect, xf, tint);
    return;
  }
  // The border holds left, bottom, right and top in x, y, z, w. borderScale changes the drawn
  // thickness below, while the texture cuts keep the unscaled values.
  const Vector4 b = sprite.border();
  float l = b.x * borderScale, bo = b.y * borderScale, r = b.z * borderScale, t = b.w * borderScale;
  // Borders wider than the rect shrink together so the corners still meet.
  if (l + r > std::fabs(rect.width) && l + r > 0) {
    // For a rect 60 wide with borders 40 and 80, k is 0.5 and they become 20 and 40. The middle
    // column is then empty and is skipped.
    const float k = std::fabs(rect.width) / (l + r);
    l *= k;
    r *= k;
  }
  if (bo + t > std::fabs(rect.height) && bo + t > 0) {
    const float k = std::fabs(rect.height) / (bo + t);
    bo *= k;
    t *= k;
  }
  const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bo, rect.y + rect.height - t, rect.y + rect.height};
  const float tw = sprite.texture()->size().x, th = sprite.texture()->size().y;
  const float us[4] = {sprite.u0(), sprite.u0() + b.x / tw, sprite.u1() - b.z / tw, sprite.u1()};
  const float vs[4] = {sprite.v0(), sprite.v0() + b.y / th, sprite.v1() - b.w / th, sprite.v1()};
  // A piece needs a positive size both on the rect and in the texture; the middle one also needs
  // fillCenter.
  auto shown = [&](int i, int j) {
    return !(i == 1 && j == 1 && !fillCenter) && xs[i + 1] - xs[i] > 0 && ys[j + 1] - ys[j] > 0 &&
           us[i + 1] > us[i] && vs[j + 1] > vs[j];
  };
  const Texture* tex = sprite.texture().get();
  const Affine2 m = toOut_ * xf;
  if (m.axisAligned()) {
    // Slice lines on whole output pixels: neighbouring pieces meet without a gap or an overlap.
    float ox[4], oy[4];
    // Each line is rounded once and used by the pieces on both sides: a line at 7.5 is 8 for both.
    // Rounding each piece's position and width separately could leave a seam.
    for (int k = 0; k < 4; ++k) {
      ox[k] = std::round(m.a * xs[k] + m.tx);
      oy[k] = std::round(m.d * ys[k] + m.ty);
    }
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (!shown(i, j) || ox[i] == ox[i + 1] || oy[j] == oy[j + 1]) continue;
        const Vector2 out[4] = {
            {ox[i], oy[j]}, {ox[i], oy[j + 1]}, {ox[i + 1], oy[j + 1]}, {ox[i + 1], oy[j]}};
        if (tint.a > 0) QuadOut(tex, out, {us[i], vs[j], us[i + 1], vs[j + 1]}, tint);
      }
    return;
  }
  // Turned: one mesh whose pieces share their corners, so no crack opens between them.
  if (clippedOut_) return;
  scratchVertices_.clear();
  scratchIndices_.clear();
  // All 16 grid points are added, row by row from the bottom, even if some pieces are skipped, so
  // that point (i, j) is at index j * 4 + i. The piece i = 2, j = 1 uses 6, 7, 10 and 11.
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      scratchVertices_.push_back(MakeOutVertex(m.Apply({xs[i], ys[j]}), tint, us[i], 1 - vs[j]));
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (!shown(i, j)) continue;
      const int ll = j * 4 + i, lr = ll + 1, ul = ll + 4, ur = ll + 5;
      scratchIndices_.insert(scratchIndices_.end(), {ll, ul, ur, ll, ur, lr});
    }
  if (scratchIndices_.empty() || !Sane(scratchVertices_)) return;
  ++drawCalls_;
  out_->DrawGeometry(const_cast<Texture*>(tex), scratchVertices_.data(),
                     static_cast<int>(scratchVertices_.size()), scratchIndices_.data(),
                     static_cast<int>(scratchIndices_.size()));
}

void RenderContext::DrawFilled(const Sprite* sprite, const Rect& rect, const Affine2& xf, Color tint,
                               FillMethod method, float amount, int origin, bool clockwise) {
  if (tint.a <= 0 || clippedOut_) return;
  if (!(amount > 0)) return;  // also drops NaN
  amount = std::min(amount, 1.0f);
  // Without a sprite or texture the fill is drawn in plain colour, unlike DrawSprite, which then
  // draws nothing.
  const Texture* tex = sprite ? sprite->texture().get() : nullptr;
  const UvRect full = sprite ? UvRect{sprite->u0(), sprite->v0(), sprite->u1(), sprite->v1()} : UvRect{};
  if (amount >= 1) {
    DrawQuad(tex, Corners(rect, xf).data(), full, tint);
    return;
  }
  // Origin 1 fills from the right or the top, any other value from the left or the bottom.
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    Rect r = rect;
    UvRect uv = full;
    if (method == FillMethod::Horizontal)
      CutSpan(r.x, r.width, uv.u0, uv.u1, amount, origin == 1);
    else
      CutSpan(r.y, r.height, uv.v0, uv.v1, amount, origin == 1);
    DrawQuad(tex, Corners(r, xf).data(), uv, tint);
    return;
  }
  // Radial: a fan from the centre, angles measured in the rect's own square space so that the
  // corners sit at 45 degrees, as the image fill does.
  static constexpr float kStart[4] = {270, 0, 90, 180};
  // Angles run counter-clockwise from the right, so origins 0 to 3 start at the bottom, right, top
  // and left. Other values are clamped to the nearest of these.
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 360.0f;
  // Room for the start, at most four corners and the end of the sweep.
  float offsets[6];
  int count = 0;
  offsets[count++] = 0;
  float corners[4] = {45, 135, 225, 315};
  float cornerOffsets[4];
  for (int i = 0; i < 4; ++i) {
    float off = dir < 0 ? start - corners[i] : corners[i] - start;
    // Adding two turns makes the value positive before fmod, which keeps the sign of its input.
    // From 90 clockwise, the corner at 135 gives -45 and so 315.
    off = std::fmod(off + 720.0f, 360.0f);
    cornerOffsets[i] = off;
  }
  // The wrap can put the corners out of sweep order, and the fan needs its rim points in that
  // order.
  std::sort(cornerOffsets, cornerOffsets + 4);
  // Corners strictly inside the sweep must be rim points, or a triangle would cut straight across
  // them. Origin 2, clockwise, amount 0.25: the sweep is 90, only the corner at offset 45 counts,
  // and the rim points are at 90, 45 and 0 degrees.
  for (float off : cornerOffsets)
    if (off > 0 && off < sweep) offsets[count++] = off;
  offsets[count++] = sweep;
  auto toLocal = [&](Vector2 n) {
    return Vector2{rect.x + (n.x + 1) * 0.5f * rect.width, rect.y + (n.y + 1) * 0.5f * rect.height};
  };
  auto toUv = [&](Vector2 n) {
    return Vector2{full.u0 + (n.x + 1) * 0.5f * (full.u1 - full.u0),
                   full.v0 + (n.y + 1) * 0.5f * (full.v1 - full.v0)};
  };
  scratchVertices_.clear();
  scratchIndices_.clear();
  const Affine2 m = toOut_ * xf;
  const Vector2 centreUv = toUv({0, 0});
  scratchVertices_.push_back(MakeOutVertex(m.Apply(toLocal({0, 0})), tint, centreUv.x, 1 - centreUv.y));
  for (int i = 0; i < count; ++i) {
    const Vector2 n = SquarePoint(start + dir * offsets[i]);
    const Vector2 uv = toUv(n);
    scratchVertices_.push_back(MakeOutVertex(m.Apply(toLocal(n)), tint, uv.x, 1 - uv.y));
  }
  // Vertex 0 is the centre and rim point i is vertex i + 1, so three rim points give the triangles
  // (0, 1, 2) and (0, 2, 3).
  for (int i = 1; i < count; ++i) {
    scratchIndices_.push_back(0);
    scratchIndices_.push_back(i);
    scratchIndices_.push_back(i + 1);
  }
  if (!Sane(scratchVertices_)) return;
  ++drawCalls_;
  out_->DrawGeometry(const_cast<Texture*>(tex), scratchVertices_.data(),
                     static_cast<int>(scratchVertices_.size()), scratchIndices_.data(),
                     static_cast<int>(scratchIndices_.size()));
}

void RenderContext::FillRect(const Rect& rect, const Affine2& xf, Color color) {
  DrawQuad(nullptr, Corners(rect, xf).data(), {}, color);
}

// --- Lines ------------------------------------------------------------------------------------

void RenderContext::DrawLine(Vector2 a, Vector2 b, float widthA, float widthB, Color colorA, Color colorB) {
  const Vector2 pts[2] = {a, b};
  DrawPolyline(pts, widthA, widthB, colorA, colorB);
}

void RenderContext::DrawPolyline(std::span<const Vector2> points, float startWidth, float endWidth,
                                 Color startColor, Color endColor, bool loop, int capVertices) {
  if ((startColor.a <= 0 && endColor.a <= 0) || clippedOut_) return;
  auto& pts = scratchPoints_;
  pts.clear();
  // Points that are not finite or that repeat the one before are dropped, because a segment
  // without length has no direction and its normal would be NaN.
  for (const Vector2& p : points)
    if (std::isfinite(p.x) && std::isfinite(p.y) && (pts.empty() || glm::distance(pts.back(), p) > 1e-5f))
      pts.push_back(p);
  // A loop may come with its first point repeated at the end. That copy is removed here and one is
  // added below, so a square given as 4 or 5 points ends up as 5 either way.
  if (loop && pts.size() > 2 && glm::distance(pts.back(), pts.front()) <= 1e-5f) pts.pop_back();
  if (pts.size() < 2) return;
  if (loop) {
    if (pts.size() < 3)
      loop = false;
    else
      pts.push_back(pts.front());
  }
  const size_t n = pts.size();
  auto& dist = scratchDistances_;
  dist.assign(n, 0);
  // Running length along the line: width and colour change with distance covered, not with the
  // number of points.
  for (size_t i = 1; i < n; ++i) dist[i] = dist[i - 1] + glm::distance(pts[i - 1], pts[i]);
  const float total = dist.back() > 0 ? dist.back() : 1;
  auto segNormal = [&](size_t i) { return Perp(glm::normalize(pts[i + 1] - pts[i])); };

  scratchVertices_.clear();
  scratchIndices_.clear();
  for (size_t i = 0; i < n; ++i) {
    const float t = dist[i] / total;
    const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const Color col = Lerp(startColor, endColor, t);
    Vector2 offset;
    const bool first = i == 0, last = i == n - 1;
    if ((first || last) && !loop) {
      offset = segNormal(first ? 0 : n - 2);
    } else {
      // In a loop the last point equals the first, so the segment before point 0 is n - 2 and the
      // one after the last point is 0. Both ends then get the same offset direction and the band
      // meets itself.
      const Vector2 n0 = segNormal(first ? n - 2 : i - 1);
      const Vector2 n1 = segNormal(last ? 0 : i);
      Vector2 m = n0 + n1;
      const float len = glm::length(m);
      // On a full reversal the two normals cancel and have no usable mean, so the outgoing
      // segment's normal is taken.
      if (len < 1e-4f) {
        offset = n1;
      } else {
        m /= len;
        const float d = glm::dot(m, n1);
        // Dividing by the cosine of half the turn keeps the band's width through a corner: 1.41
        // for a right angle. At d = 0.2 it would be 5 and is held to 3, so sharp turns do not grow
        // spikes.
        offset = m * std::min(1.0f / std::max(d, 1e-3f), 3.0f);  // mitre, limited on sharp turns
      }
    }
    // The offset is added before the mapping, so widths are in design units and scale with the
    // view. Point i owns vertices 2i on the left and 2i + 1 on the right, which the index loop
    // below relies on.
    scratchVertices_.push_back(MakeOutVertex(ToOut(pts[i] + offset * half), col, 0, 0));
    scratchVertices_.push_back(MakeOutVertex(ToOut(pts[i] - offset * half), col, 0, 0));
  }
  for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
    const int l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    scratchIndices_.insert(scratchIndices_.end(), {l0, r0, l1, r0, r1, l1});
  }
  if (capVertices > 0 && !loop) {
    // Adds a half circle as a fan, from the left side through outward to the right side. With
    // capVertices = 3 there are 5 rim points 45 degrees apart and 4 triangles; rim point k is
    // vertex centre + 1 + k.
    auto cap = [&](size_t at, Vector2 outward, float half, Color col) {
      const int centre = static_cast<int>(scratchVertices_.size());
      scratchVertices_.push_back(MakeOutVertex(ToOut(pts[at]), col, 0, 0));
      const Vector2 side = Perp(outward);
      for (int k = 0; k <= capVertices + 1; ++k) {
        const float a =
            std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(capVertices + 1);
        const Vector2 p = pts[at] + (side * std::cos(a) + outward * std::sin(a)) * half;
        scratchVertices_.push_back(MakeOutVertex(ToOut(p), col, 0, 0));
        if (k > 0) scratchIndices_.insert(scratchIndices_.end(), {centre, centre + k, centre + k + 1});
      }
    };
    // Outward points away from the line at each end, hence the opposite order of subtraction for
    // the first point.
    cap(0, glm::normalize(pts[0] - pts[1]), 0.5f * startWidth, startColor);
    cap(n - 1, glm::normalize(pts[n - 1] - pts[n - 2]), 0.5f * endWidth, endColor);
  }
  if (!Sane(scratchVertices_)) return;
  ++drawCalls_;
  out_->DrawGeometry(nullptr, scratchVertices_.data(), static_cast<int>(scratchVertices_.size()),
                     scratchIndices_.data(), static_cast<int>(scratchIndices_.size()));
}

void RenderContext::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices) {
  if (vertices.empty() || indices.empty() || clippedOut_) return;
  scratchVertices_.clear();
  for (const Vertex& v : vertices)
    scratchVertices_.push_back(MakeOutVertex(ToOut(v.position), v.color, v.uv.x, 1 - v.uv.y));
  const int count = static_cast<int>(scratchVertices_.size());
  // Checked before anything is sent, so one bad index drops the whole mesh, not just its triangle.
  for (int i : indices)
    if (i < 0 || i >= count) return;  // a bad index would read past the vertices
  if (!Sane(scratchVertices_)) return;
  ++drawCalls_;
  out_->DrawGeometry(const_cast<Texture*>(texture), scratchVertices_.data(), count, indices.data(),
                     static_cast<int>(indices.size()));
}

// --- Text -------------------------------------------------------------------------------------

float RenderContext::MeasureRun(const Font& font, std::string_view utf8, float size) {
  // A size of 0 or less means the font's own size. A font of size 32 drawn at 48 gives k = 1.5.
  const float k = size > 0 ? size / static_cast<float>(font.size()) : 1.0f;
  return font.Measure(utf8) * k;
}

float RenderContext::DrawTextRun(const Font& font, std::string_view utf8, Vector2 origin, Color color,
                                 const Affine2& xf, float size) {
  const float k = size > 0 ? size / static_cast<float>(font.size()) : 1.0f;
  // Text that will not be seen still returns its width, so a caller placing something after it
  // gets the same position.
  if (!font.valid() || color.a <= 0 || utf8.empty() || clippedOut_) return MeasureRun(font, utf8, size);
  const Affine2 m = toOut_ * xf;
  const float localSize = static_cast<float>(font.size()) * k;
  // Glyph pictures are chosen for the size on the output, and g converts their pixels back to
  // local units. At local size 40 and scale 2.5, px is 100 and g is 0.4.
  const int px = QuantisePixelSize(localSize * m.scale());
  const float g = px > 0 ? localSize / static_cast<float>(px) : 0;  // local units per glyph pixel
  // Upright on the output at its own pixel size: whole-pixel copies keep the letters sharp.
  const bool upright = m.axisAligned() && m.a > 0 && m.d < 0;
  // The 2 percent margin takes in the shared sizes: a target of 101 uses 102 px, a ratio of 0.99,
  // and is still copied pixel for pixel. A target of 600 is capped at 512, a ratio of 1.17, and is
  // stretched.
  const bool exact = upright && std::fabs(g * m.a - 1) < 0.02f && std::fabs(-g * m.d - 1) < 0.02f;
  float pen = origin.x;
  char32_t prev = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (prev) pen += font.Kerning(prev, cp) * k;
    if (px > 0) {
      const Glyph& glyph = font.GlyphAt(cp, px);
      if (glyph.texture) {
        const Texture& tex = *glyph.texture;
        const float left = pen + glyph.offsetX * g, top = origin.y + glyph.top * g;
        const float right = left + tex.width() * g, bottom = top - tex.height() * g;
        if (exact) {
          const Vector2 tl = m.Apply({left, top});
          if (!Sane(tl.x) || !Sane(tl.y)) return pen - origin.x;
          // Just the drawn corner is rounded. The pen keeps its fraction, so rounding errors do
          // not add up along the line.
          const OutRect dst{std::round(tl.x), std::round(tl.y), static_cast<float>(tex.width()),
                            static_cast<float>(tex.height())};
          ++drawCalls_;
          out_->DrawTexture(const_cast<Texture&>(tex), {0, 0, tex.width(), tex.height()}, dst, color, false,
                            false);
        } else {
          const Vector2 out[4] = {m.Apply({left, bottom}), m.Apply({left, top}), m.Apply({right, top}),
                                  m.Apply({right, bottom})};
          QuadOut(&tex, out, {}, color);
        }
      }
    }
    // Characters without a picture move the pen too, and so does the whole run when px is 0.
    pen += font.Advance(cp) * k;
    prev = cp;
  }
  return pen - origin.x;
}

// --- Clipping ---------------------------------------------------------------------------------

void RenderContext::PushClip(const Rect& rect, const Affine2& xf) {
  std::array<Vector2, 4> c = Corners(rect, xf);
  for (Vector2& p : c) p = ToOut(p);
  if (!Sane(c.data(), 4)) {  // a degenerate clip shows nothing
    // An entry is pushed even here, so that the matching PopClip does not remove the clip of
    // someone else.
    clips_.push_back({0, 0, 0, 0});
    ApplyClip();
    return;
  }
  // Clips are upright rects, so a turned rect clips to the box around its corners.
  float x0 = c[0].x, y0 = c[0].y, x1 = x0, y1 = y0;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // The edges are rounded and the size is their difference, so clips that share an edge neither
  // overlap nor leave a gap: 10.4 to 20.6 becomes x = 10, w = 11.
  const PixelRect r{static_cast<int>(std::floor(x0 + 0.5f)), static_cast<int>(std::floor(y0 + 0.5f)),
                    static_cast<int>(std::floor(x1 + 0.5f) - std::floor(x0 + 0.5f)),
                    static_cast<int>(std::floor(y1 + 0.5f) - std::floor(y0 + 0.5f))};
  // Cut with the current top, so a nested clip cannot show more than its parent, and each entry is
  // the complete clip. PopClip can therefore just drop one.
  clips_.push_back(Intersect(clips_.empty() ? area_ : clips_.back(), r));
  ApplyClip();
}

void RenderContext::PopClip() {
  if (clips_.size() > 1) clips_.pop_back();  // the screen's own clip stays
  ApplyClip();
}

// --- Backdrop and offscreen -------------------------------------------------------------------

UvRect RenderContext::BackdropUv(const Rect& r) {
  // A backdrop covers the design area from 0 to 1, so these coordinates pick the part lying
  // directly behind r when r is in design units.
  return {r.x / kDesignWidth, r.y / kDesignHeight, (r.x + r.width) / kDesignWidth,
          (r.y + r.height) / kDesignHeight};
}

// During a recorded frame the returned texture gets its pixels when the record is played, so its
// contents should not be read before then. A later capture in another frame may reuse or replace
// it.
Texture& RenderContext::CaptureBackdrop(float blurSize) {
  // The frame is shrunk (the shrink itself softens) and the small copy blurred, to be stretched
  // back over the screen.
  const PixelRect area = area_.w > 0 && area_.h > 0 ? area_ : PixelRect{0, 0, 1, 1};
  // Keeps the small copy near 135 pixels wide whatever the output: 540 gives a factor of 4 and
  // 1080 a factor of 8. Small areas stop at 1.
  const int factor = std::max(1, static_cast<int>(std::lround(4.0f * static_cast<float>(area.w) / 540.0f)));
  const int w = std::max(1, area.w / factor), h = std::max(1, area.h / factor);
  // Each capture within a frame takes its own slot, so a second one does not overwrite pixels the
  // first is still being drawn with.
  const size_t slot = backdropsUsed_++;
  if (backdrops_.size() <= slot) backdrops_.resize(slot + 1);
  Backdrop& b = backdrops_[slot];
  if (!b.texture || b.texture->width() != w || b.texture->height() != h) {
    b.texture = Texture::CreateDynamic(w, h, "backdrop");
    b.texture->SetFilter(TextureFilter::Linear);
    b.texture->SetOpaque(true);
  }
  b.area = area;
  b.factor = factor;
  b.blurSize = std::clamp(blurSize, 0.0f, 3.0f);
  if (out_ == &record_)
    record_.Capture(static_cast<int>(slot), *b.texture, b.blurSize);  // made when the record is drawn
  else
    MakeBackdrop(slot);
  return *b.texture;
}

void RenderContext::MakeBackdrop(size_t slot) {
  // Read the frame, shrink it, blur the small copy with a few box passes (close to a Gaussian).
  Backdrop& b = backdrops_[slot];
  // Reads from the backend, where the earlier draws have arrived by now. If that fails, an opaque
  // black frame of the same size stands in, so the steps below still have every pixel they read.
  if (!backend_->ReadPixels(b.area, backdropPixels_)) {
    backdropPixels_.assign(static_cast<size_t>(b.area.w) * b.area.h, 0xFF000000u);
  }
  pixels::Downsample({backdropPixels_.data(), b.area.w, b.area.h, b.area.w}, b.factor, backdropImage_);
  // blurSize was clamped to 0..3, so the radius runs from 0 to 6; a blurSize of 1 gives 2.
  const int radius = static_cast<int>(std::lround(b.blurSize * 2.0f));
  pixels::BoxBlur(backdropImage_, radius, blurScratch_);
  int stride = 0;
  if (std::uint32_t* out = b.texture->WritablePixels(stride))
    pixels::StoreOpaque(backdropImage_, out, stride);
  b.texture->MarkDirty();
}

void RenderContext::RenderToTexture(Texture& target, const std::function<void(RenderContext&)>& draw) {
  if (target.kind() != Texture::Kind::Target || !draw) return;
  // What the frame drew so far goes out first; the target is drawn into directly.
  FlushRecord(false);
  RenderBackend* const savedOut = out_;
  // The target is drawn without the record, so these draws reach the backend at once and in order.
  out_ = backend_;
  const Affine2 savedBase = base_, savedView = view_;
  const PixelRect savedArea = area_;
  std::vector<PixelRect> savedClips = std::move(clips_);
  // On failure draw is not called. The mapping has not been changed yet, so restoring out_ and the
  // clips is enough.
  if (!backend_->SetTarget(&target)) {
    out_ = savedOut;
    clips_ = std::move(savedClips);
    return;
  }
  const float th = static_cast<float>(target.height());
  // One unit is one target pixel with the origin at the lower left: in a target 100 high, y = 0
  // maps to row 100 and y = 100 to row 0.
  ResetMapping({1, 0, 0, -1, 0, th}, {0, 0, target.width(), target.height()});
  backend_->SetClip(nullptr);
  backend_->Clear(Color::Clear());
  ApplyClip();
  draw(*this);
  // The output must be current again before the saved clip is applied at the end, or that clip
  // would go to the target. ApplyClip also brings clippedOut_ back in line with the restored
  // stack.
  backend_->SetTarget(nullptr);
  out_ = savedOut;
  base_ = savedBase;
  view_ = savedView;
  toOut_ = base_ * view_;
  area_ = savedArea;
  clips_ = std::move(savedClips);
  ApplyClip();
}

}  // namespace engine
