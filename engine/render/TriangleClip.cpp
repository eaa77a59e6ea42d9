#include "engine/render/TriangleClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The rasteriser keeps positions with one fraction bit, so a triangle's fixed-point area is 8
// times its area in pixels; that times a texture coordinate (or a colour channel) must stay inside
// a signed 32-bit integer. Half of that range leaves room for rounding.
constexpr double kProductLimit = 1 << 30;
constexpr double kAreaScale = 8;

double Area(const OutVertex& a, const OutVertex& b, const OutVertex& c) {
  return std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                   (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) /
         2;
}

bool SameColour(const OutVertex& a, const OutVertex& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

// The point where the edge a-b crosses the line axis = at. Computed from the endpoints in one fixed
// order, so the two triangles sharing an edge get the same point and no crack opens between them.
OutVertex Cross(OutVertex a, OutVertex b, int axis, float at) {
  if (a.x > b.x || (a.x == b.x && a.y > b.y)) std::swap(a, b);
  const float pa = axis == 0 ? a.x : a.y, pb = axis == 0 ? b.x : b.y;
  const float t = pb != pa ? (at - pa) / (pb - pa) : 0;
  OutVertex o;
  o.x = axis == 0 ? at : a.x + (b.x - a.x) * t;
  o.y = axis == 1 ? at : a.y + (b.y - a.y) * t;
  o.u = a.u + (b.u - a.u) * t;
  o.v = a.v + (b.v - a.v) * t;
  o.r = LerpByte(a.r, b.r, t);
  o.g = LerpByte(a.g, b.g, t);
  o.b = LerpByte(a.b, b.b, t);
  o.a = LerpByte(a.a, b.a, t);
  return o;
}

// One Sutherland-Hodgman step: keeps the part of the polygon on the inner side of axis = at
// (greater side when keepGreater).
void ClipAgainst(const std::vector<OutVertex>& in, std::vector<OutVertex>& out, int axis, float at,
                 bool keepGreater) {
  out.clear();
  const size_t n = in.size();
  auto inside = [&](const OutVertex& p) {
    const float v = axis == 0 ? p.x : p.y;
    return keepGreater ? v >= at : v <= at;
  };
  for (size_t i = 0; i < n; ++i) {
    const OutVertex& cur = in[i];
    const OutVertex& next = in[(i + 1) % n];
    const bool curIn = inside(cur), nextIn = inside(next);
    if (curIn) out.push_back(cur);
    if (curIn != nextIn) out.push_back(Cross(cur, next, axis, at));
  }
}

struct Window {
  float x0, y0, x1, y1;
};

void EmitClipped(const OutVertex tri[3], const Window& w, std::vector<OutVertex>& a,
                 std::vector<OutVertex>& b, std::vector<OutVertex>& outVertices,
                 std::vector<int>& outIndices) {
  a.assign(tri, tri + 3);
  ClipAgainst(a, b, 0, w.x0, true);
  ClipAgainst(b, a, 0, w.x1, false);
  ClipAgainst(a, b, 1, w.y0, true);
  ClipAgainst(b, a, 1, w.y1, false);
  if (a.size() < 3) return;
  const int base = static_cast<int>(outVertices.size());
  outVertices.insert(outVertices.end(), a.begin(), a.end());
  for (int i = 1; i + 1 < static_cast<int>(a.size()); ++i)
    outIndices.insert(outIndices.end(), {base, base + i, base + i + 1});
}

}  // namespace

double SafeTriangleArea(int valueRange) {
  if (valueRange <= 0) return std::numeric_limits<double>::infinity();
  return kProductLimit / (kAreaScale * (valueRange + 1));
}

bool ClipTriangles(const OutVertex* vertices, int vertexCount, const int* indices, int indexCount,
                   const PixelRect& clip, int textureSize, std::vector<OutVertex>& outVertices,
                   std::vector<int>& outIndices) {
  const Window frame{static_cast<float>(clip.x), static_cast<float>(clip.y),
                     static_cast<float>(clip.x + clip.w), static_cast<float>(clip.y + clip.h)};
  auto inFrame = [&](const OutVertex& p) {
    return p.x >= frame.x0 && p.x <= frame.x1 && p.y >= frame.y0 && p.y <= frame.y1;
  };
  // The largest area a triangle may have: its texture coordinates, and colours that vary over it,
  // are the values multiplied by the area.
  auto limit = [&](const OutVertex& a, const OutVertex& b, const OutVertex& c) {
    int range = textureSize;
    if (!SameColour(a, b) || !SameColour(a, c)) range = std::max(range, 255);
    return SafeTriangleArea(range);
  };
  auto needsWork = [&](int t) {
    const OutVertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
    return !inFrame(a) || !inFrame(b) || !inFrame(c) || Area(a, b, c) > limit(a, b, c);
  };
  const int triangles = indexCount - indexCount % 3;
  bool any = false;
  for (int t = 0; t < triangles && !any; t += 3) {
    for (int k = 0; k < 3; ++k)
      if (indices[t + k] < 0 || indices[t + k] >= vertexCount) return false;  // the caller checks
    any = needsWork(t);
  }
  if (!any) return false;

  outVertices.clear();
  outIndices.clear();
  std::vector<OutVertex> a, b;
  for (int t = 0; t < triangles; t += 3) {
    const OutVertex tri[3] = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
    if (!needsWork(t)) {
      const int base = static_cast<int>(outVertices.size());
      outVertices.insert(outVertices.end(), tri, tri + 3);
      outIndices.insert(outIndices.end(), {base, base + 1, base + 2});
      continue;
    }
    const double safe = limit(tri[0], tri[1], tri[2]);
    Window box{std::min({tri[0].x, tri[1].x, tri[2].x}), std::min({tri[0].y, tri[1].y, tri[2].y}),
               std::max({tri[0].x, tri[1].x, tri[2].x}), std::max({tri[0].y, tri[1].y, tri[2].y})};
    box = {std::max(box.x0, frame.x0), std::max(box.y0, frame.y0), std::min(box.x1, frame.x1),
           std::min(box.y1, frame.y1)};
    if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
    // Tiles on a grid fixed to the output, so neighbouring triangles are cut along the same lines.
    const double side = std::floor(std::sqrt(safe));
    if (!(side < static_cast<double>(std::max(clip.w, clip.h)))) {
      EmitClipped(tri, frame, a, b, outVertices, outIndices);
      continue;
    }
    const float s = static_cast<float>(std::max(side, 1.0));
    for (float ty = std::floor(box.y0 / s) * s; ty < box.y1; ty += s)
      for (float tx = std::floor(box.x0 / s) * s; tx < box.x1; tx += s) {
        const Window tile{std::max(tx, frame.x0), std::max(ty, frame.y0), std::min(tx + s, frame.x1),
                          std::min(ty + s, frame.y1)};
        EmitClipped(tri, tile, a, b, outVertices, outIndices);
      }
  }
  return true;
}

}  // namespace engine
