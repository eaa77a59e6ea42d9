#pragma once
// Cuts triangles into pieces SDL 2's software rasteriser draws correctly. It works in 32-bit
// fixed point: a triangle partly outside the frame, or one whose area times its texture's size
// overflows that arithmetic, samples outside its texture (wrong pixels, or a crash at the end
// of a mapping). Pieces are clipped to the clip rectangle and, when textured and large, to a
// grid of tiles small enough for the arithmetic; attributes are interpolated along the cuts.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// The largest triangle (in square output pixels) the rasteriser takes for a texture whose larger
// side is textureSize pixels (0: untextured, no limit).
double SafeTriangleArea(int textureSize);

// Writes the pieces of the triangles (indices into vertices) that lie inside clip into outVertices
// and outIndices, and returns true; returns false (outputs untouched) when every triangle can be
// drawn as it is.
bool ClipTriangles(const OutVertex* vertices, int vertexCount, const int* indices, int indexCount,
                   const PixelRect& clip, int textureSize, std::vector<OutVertex>& outVertices,
                   std::vector<int>& outIndices);

}  // namespace engine
