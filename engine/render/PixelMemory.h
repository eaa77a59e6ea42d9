#pragma once
// Memory for whole pictures and frames. A fresh buffer costs the kernel a page fault for every
// 4 KB page it touches: a 540x960 picture is 512 of them, about 2 ms of a cold start. Buffers of a
// megabyte or more are therefore mapped on their own, aligned to 2 MB and offered to the kernel's
// transparent huge pages, so the same picture costs one fault (where huge pages are off, they work
// as before). Smaller buffers come from malloc. The pixels start zero only when asked for.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class PixelFree {
 public:
  PixelFree() = default;
  explicit PixelFree(size_t bytes) : bytes_(bytes) {}
  void operator()(std::uint32_t* pixels) const;

 private:
  size_t bytes_ = 0;
};

using PixelBuffer = std::unique_ptr<std::uint32_t[], PixelFree>;

// `count` 32-bit pixels (null when the memory cannot be had).
PixelBuffer AllocatePixels(size_t count, bool zeroed = false);

// SDL's own large blocks (the renderer's copy of each texture, its surfaces) mapped the same way:
// SDL's memory functions are wrapped, smaller blocks still go to the ones it had. Once per
// process; safe after SDL has allocated (what the wrapped functions allocated, they still free).
void MapSdlPixelMemory();

}  // namespace engine
