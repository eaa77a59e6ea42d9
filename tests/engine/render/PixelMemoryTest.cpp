// Picture and frame memory, and SDL's large blocks served from the same mappings: every size
// keeps what is written to it, asked-for zeros are zero, and SDL's own blocks still work.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/PixelMemory.h"

namespace engine {
namespace {

// Small (malloc), at the threshold, a full 540x960 frame, and more than one huge page.
const size_t kCounts[] = {1, 1000, (size_t{1} << 20) / 4, 540 * 960, 1080 * 1920 + 7};

TEST(PixelMemoryTest, EverySizeHoldsItsPixelsAndZeroedOnesStartZero) {
  for (size_t count : kCounts) {
    SCOPED_TRACE(count);
    PixelBuffer zeroed = AllocatePixels(count, true);
    ASSERT_TRUE(zeroed);
    EXPECT_EQ(zeroed[0], 0u);
    EXPECT_EQ(zeroed[count / 2], 0u);
    EXPECT_EQ(zeroed[count - 1], 0u);
    PixelBuffer pixels = AllocatePixels(count);
    ASSERT_TRUE(pixels);
    for (size_t i = 0; i < count; ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
    for (size_t i = 0; i < count; i += 997) ASSERT_EQ(pixels[i], static_cast<std::uint32_t>(i * 2654435761u));
    EXPECT_EQ(pixels[count - 1], static_cast<std::uint32_t>((count - 1) * 2654435761u));
  }
  EXPECT_FALSE(AllocatePixels(0));
  EXPECT_FALSE(AllocatePixels(SIZE_MAX / 2)) << "a size that overflows is refused, not wrapped";
}

TEST(PixelMemoryTest, SdlBlocksOfEverySizeKeepTheirBytesThroughReallocAndFree) {
  MapSdlPixelMemory();
  MapSdlPixelMemory();  // a second call changes nothing
  for (size_t count : kCounts) {
    SCOPED_TRACE(count);
    const size_t bytes = count * 4;
    auto* zero = static_cast<unsigned char*>(SDL_calloc(count, 4));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero[0], 0);
    EXPECT_EQ(zero[bytes - 1], 0);
    SDL_free(zero);
    auto* p = static_cast<unsigned char*>(SDL_malloc(bytes));
    ASSERT_TRUE(p);
    for (size_t i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(i * 31);
    // Grown past the next size and shrunk to half: the bytes both sizes share stay.
    for (size_t next : {bytes * 3, bytes / 2 + 1}) {
      const size_t kept = std::min(bytes, next);
      p = static_cast<unsigned char*>(SDL_realloc(p, next));
      ASSERT_TRUE(p);
      for (size_t i = 0; i < kept; i += 101) ASSERT_EQ(p[i], static_cast<unsigned char>(i * 31)) << i;
      EXPECT_EQ(p[kept - 1], static_cast<unsigned char>((kept - 1) * 31));
    }
    SDL_free(p);
  }
  // A surface as big as a frame, made and freed by SDL itself.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(s);
  EXPECT_EQ(static_cast<const std::uint32_t*>(s->pixels)[1080 * 1920 - 1], 0u);
  SDL_FillRect(s, nullptr, 0xFF336699u);
  EXPECT_EQ(static_cast<const std::uint32_t*>(s->pixels)[1080 * 1920 - 1], 0xFF336699u);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine
