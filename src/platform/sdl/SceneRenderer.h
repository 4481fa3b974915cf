#pragma once
// SceneRenderer: draws the engine's live scenes as they are now; a pure reader of the scene
// graph. World units have y up; the orthographic camera is centred on the origin and shows
// orthographicSize units above and below it; the logical screen (EngineConfig) fills the
// output rectangle it is given.
//
// What it draws, in DrawList order: sprites (tint, flips, Simple / Sliced (stretched) / Tiled
// (repeated) sizes, the world transform, "_MainTex" offset scrolling with wrap), sprites
// clipped by sprite masks (MaskCompositor), particle systems (their sprite or a soft dot,
// size over life, fade), and canvases with their images (stretched, preserveAspect, Filled:
// horizontal, vertical, radial 90/180/360; no sprite: a plain rect) and texts (TextCache;
// aligned in their rect, word-wrapped, outlined). Graphics of non-interactable buttons are
// drawn at half brightness. Last, the keyboard focus ring (FocusRingPainter).
#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/FocusRingPainter.h"
#include "platform/sdl/MaskCompositor.h"
#include "platform/sdl/QuadPainter.h"

namespace fp {
class Engine;
class Sprite;
class Image;
class Text;
}  // namespace fp

namespace fp::sdl {

class TextureCache;
class TextCache;

class SceneRenderer {
 public:
  struct Stats {
    int sprites = 0;
    int maskedSprites = 0;
    int maskGroups = 0;
    int particles = 0;
    int images = 0;
    int texts = 0;
    uint64_t drawCalls = 0;
  };

  SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts);

  // Draws onto `frame` (null: the renderer's default target), `width` x `height` pixels.
  void Draw(Engine& engine, SDL_Texture* frame, int width, int height);
  // The scale art is rasterized at (output pixels per reference pixel); 0 (the default)
  // follows the frame. The window holds the old scale while it is being resized.
  void SetArtScale(float scale) { artScale_ = scale; }
  const Stats& stats() const { return stats_; }

 private:
  void DrawSprite(const SpriteRenderer& sr, bool silhouette);
  void DrawMaskGroup(const std::vector<const SpriteRenderer*>& group, const std::vector<int>& masks, bool inside);
  void DrawMasks(const std::vector<int>& masks, bool inverted);
  void DrawParticles(const ParticleSystem& ps);
  void DrawCanvas(const CanvasDraw& canvas);
  void DrawImage(const Image& image, bool dim);
  void DrawText(const Text& text, bool dim);
  std::vector<int> MasksFor(const SpriteRenderer& sr) const;
  Rect SpriteBounds(const SpriteRenderer& sr) const;

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  QuadPainter painter_;
  MaskCompositor masks_;
  FocusRingPainter focusRing_{renderer_};
  DrawList list_;
  Stats stats_;

  SDL_Texture* frame_ = nullptr;
  int width_ = 0, height_ = 0;
  Affine2D worldToOutput_;
  float pixelsPerRef_ = 1;   // output pixels per logical (reference) pixel
  float artScale_ = 0;       // raster scale of art (0: pixelsPerRef_)
  float rasterScale_ = 1;    // the raster scale in use this frame
  float pixelsPerUnit_ = 96;  // output pixels per world unit
};

}  // namespace fp::sdl
