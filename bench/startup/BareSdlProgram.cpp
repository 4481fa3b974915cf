// The floor of a start: a bare SDL2 program that opens what the game opens (an offscreen
// software frame of the portrait screen, or with --window [WIDTH HEIGHT] a window, 540 x 960
// unless given, and its renderer), draws one texture, reads the frame back and exits. With
// --software the window draws with SDL's software renderer straight into its shared memory,
// as the game's window does on a machine without a GPU. The startup bench runs it beside the
// game.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  bool window = false, cpu = false;
  int width = 540, height = 960;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
      if (i + 2 < argc && std::atoi(argv[i + 1]) > 0 && std::atoi(argv[i + 2]) > 0) {
        width = std::atoi(argv[++i]);
        height = std::atoi(argv[++i]);
      }
    } else if (std::strcmp(argv[i], "--software") == 0) {
      cpu = true;
    }
  }
  if (cpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(window ? SDL_INIT_VIDEO : 0) != 0) return 1;
  SDL_Window* win = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (window) {
    win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const Uint32 kind = cpu ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (win) renderer = SDL_CreateRenderer(win, -1, kind | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  }
  if (!renderer) return 1;
  std::vector<Uint32> pixels(256 * 256, 0xff3080c0u);
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
  SDL_UpdateTexture(tex, nullptr, pixels.data(), 256 * 4);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, tex, nullptr, nullptr);
  std::vector<Uint32> frame(1080 * 1920);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), 1080 * 4);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (win) SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
