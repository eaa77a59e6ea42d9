// The floor for an idle window: a plain SDL2 program that opens a window, and 60 times a second
// clears it, copies one full-window picture and presents, for a number of seconds.
//   bare_window W H SECONDS [software]
// software: the software renderer on the window's own surface (as the game's window draws);
// otherwise the renderer SDL picks first (accelerated when it can).
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  const double seconds = std::atof(argv[3]);
  const bool software = argc > 4 && std::strcmp(argv[4], "software") == 0;
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  if (!window) return 1;
  SDL_Renderer* r = software ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
                             : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) return 1;
  std::vector<std::uint32_t> sky(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < sky.size(); ++i)
    sky[i] = 0xFF000000u | static_cast<std::uint32_t>(i / static_cast<size_t>(w) % 256) << 8 | 0x90;
  SDL_Texture* picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(picture, nullptr, sky.data(), w * 4);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration<double>(1.0 / 60);
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (auto next = Clock::now(); Clock::now() < end;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 40, 90, 200, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, picture, nullptr, nullptr);
    SDL_RenderPresent(r);
    next += std::chrono::duration_cast<Clock::duration>(period);
    std::this_thread::sleep_until(next);
  }
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
