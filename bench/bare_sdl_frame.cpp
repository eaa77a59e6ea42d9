// The floor for the game's cold start: a plain SDL2 program that makes the same software renderer
// into a 540x960 memory frame, clears and presents one frame, and exits.
#include <SDL.h>

int main(int, char**) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
  if (!frame) return 1;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
  SDL_Quit();
  return 0;
}
