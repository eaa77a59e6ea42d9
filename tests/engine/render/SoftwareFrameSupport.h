/*
 * Draw calls made through get() land in a plain memory surface, Read() copies it out row by row as
 * one ARGB word per pixel, and ExpectSamePixels holds such a copy against another frame.
 */
#pragma once
// Shared by the tests that set the headless frame beside SDL's own software renderer: a bare
// renderer on an RGB888 surface of the same size, and a pixel-by-pixel comparison.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rendertest {

class BareSoftwareRenderer {
 public:
  BareSoftwareRenderer(int width, int height)
      : width_(width),
        height_(height),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
  ~BareSoftwareRenderer() {
    // The renderer draws on the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  BareSoftwareRenderer(const BareSoftwareRenderer&) = delete;
  BareSoftwareRenderer& operator=(const BareSoftwareRenderer&) = delete;

  SDL_Renderer* get() const { return renderer_; }
  std::vector<std::uint32_t> Read() const {
    std::vector<std::uint32_t> out(static_cast<size_t>(width_) * height_);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4);
    return out;
  }

 private:
  int width_, height_;
  // Declared before renderer_ and so initialised first: the constructor builds the renderer from
  // it.
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

inline void ExpectSamePixels(const std::vector<std::uint32_t>& got,
                             const std::vector<std::uint32_t>& expected, int width) {
  // The loop indexes both by got's size.
  ASSERT_EQ(got.size(), expected.size());
  size_t differ = 0, first = got.size();
  // The counter moves only on a mismatch, so first keeps the earliest one; at width 540, index
  // 1085 is reported as (5, 2).
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != expected[i] && differ++ == 0) first = i;
  EXPECT_EQ(differ, 0u) << "first at (" << first % width << ", " << first / width << "): " << std::hex
                        << (first < got.size() ? got[first] : 0) << " against "
                        << (first < got.size() ? expected[first] : 0);
}

}  // namespace rendertest
