#pragma once
// FocusRingPainter: the keyboard focus ring, a rounded outline around the focused button
// (FocusNavigator), drawn over the finished scene: a bright amber band with a dark edge either side,
// so it reads on light and dark art alike. The scene's pass draws it around a focused button;
// the ad placeholders' pass draws it around a full-screen ad's focused close button, over the ad.
#include <SDL_render.h>

#include <vector>

#include "platform/engine/Math.h"

namespace fp {
class Engine;
}  // namespace fp

namespace fp::sdl {

class FocusRingPainter {
 public:
  explicit FocusRingPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
  // Draws onto the current target (the logical screen at width x height pixels), if a button
  // has the focus.
  void Draw(Engine& engine, int width, int height);
  // The same around a full-screen ad's close button, if that has the focus.
  void DrawOnOverlay(Engine& engine, int width, int height);

 private:
  // A band between two rounded rectangles around `box` (frame pixels, y down): from `inset`
  // to `outset` pixels outside it.
  void Band(const Rect& box, float radius, float inset, float outset, SDL_Color color);
  // The ring around `focus` (logical screen pixels, origin bottom-left).
  void Ring(Engine& engine, const Rect& focus, int width, int height);

  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace fp::sdl
