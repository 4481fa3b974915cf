#pragma once
// AdPlaceholderPainter: draws what the simulated ad SDKs have on screen over the finished game
// frame: banner strips and the full-screen test ads with their close button, countdown and
// labels, and the keyboard focus ring on a focused close button. The game never draws these;
// they are clearly test ads, never part of the game.
#include <SDL_render.h>

#include "platform/sdl/FocusRingPainter.h"

namespace fp {
class Engine;
struct AdPlaceholder;
}  // namespace fp

namespace fp::sdl {

class TextCache;

class AdPlaceholderPainter {
 public:
  AdPlaceholderPainter(SDL_Renderer* renderer, TextCache& texts)
      : renderer_(renderer), texts_(texts), focusRing_(renderer) {}
  // Draws onto `frame` (the logical screen at width x height pixels).
  void Draw(Engine& engine, SDL_Texture* frame, int width, int height);

 private:
  struct Box {
    float x, y, w, h;  // frame pixels, y down
  };
  Box ToFrame(float x, float y, float w, float h) const;
  void Fill(const Box& b, unsigned rgb, unsigned char alpha = 255);
  void Frame(const Box& b, float thickness, unsigned rgb);
  void Label(const char* text, float centreX, float centreY, float refSize, unsigned rgb, bool bold = true);
  void DrawBanner(const AdPlaceholder& ad);
  void DrawFullScreen(const AdPlaceholder& ad);

  SDL_Renderer* renderer_;
  TextCache& texts_;
  FocusRingPainter focusRing_;
  float sx_ = 1, sy_ = 1, logicalHeight_ = 1920;
};

}  // namespace fp::sdl
