#pragma once
// QuadPainter: draws textured, tinted quads and fans onto the current render target. A quad
// is a rectangle in an object's local space, placed by a local-to-output affine transform
// (any rotation, scale or mirror). Texture regions may run past the texture's edges: the
// picture then repeats (wrapping), which is how scrolled and tiled pictures are drawn.
//
//   Quad(texture, localToOutput, localRect, region, color)   one (possibly repeating) quad
//   Fan(texture, localToOutput, localRect, points, color)    a convex polygon given in the
//                                                            rect's 0..1 space (radial fills)
//   BeginBatch / BatchQuad / EndBatch                        many quads in one draw (particles)
// Axis-aligned quads go through the renderer's copy path, which the software renderer blits
// fast; rotated ones become triangles. On the software renderer an axis-aligned quad of a
// solid picture (one colour throughout, like the plain squares dims are made of) is a fill of
// its colour times the tint: the same pixels as stretching the picture, without the stretch.
#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl {

// A texture region in repeat space: u left to right, t bottom to top; 0..1 is the picture once.
struct TexRegion {
  float u0 = 0, u1 = 1, t0 = 0, t1 = 1;
};

class QuadPainter {
 public:
  explicit QuadPainter(SDL_Renderer* renderer);

  void Quad(const TextureView& texture, const Affine2D& localToOutput, const Rect& local, const TexRegion& region,
            Color color);
  void Fan(const TextureView& texture, const Affine2D& localToOutput, const Rect& local, const std::vector<Vector2>& points,
           Color color);

  void BeginBatch(const TextureView& texture);
  // A quad centred on `center` (output pixels) of `size`, turned by `radians`, whole texture.
  void BatchQuad(Vector2 center, Vector2 size, float radians, Color color);
  void EndBatch();

  // The pixels a quad writes whatever lies under them when its picture is opaque throughout
  // (every texel alpha 255) and `color` has full alpha: an axis-aligned, unmirrored quad is
  // copied onto them, replacing what was there. False (empty) for any other quad. `software`:
  // as SDL's software renderer places a copy (on whole pixels from the truncated rect; the
  // pieces of a repeating region each on their own), else the pixels inside the quad.
  // `fitted`: of a picture made at the size it is drawn (see TextureView), whose pieces are
  // placed on whole pixels.
  static bool OpaqueCopyArea(const Affine2D& localToOutput, const Rect& local, const TexRegion& region, Color color,
                             bool software, bool fitted, std::vector<SDL_Rect>& out);

  // Bounds in output pixels of a local rect, as (x, y, width, height), y down.
  static Rect OutputBounds(const Affine2D& localToOutput, const Rect& local);

  uint64_t drawCalls() const { return drawCalls_; }
  bool software() const { return software_; }

 private:
  void Cell(const TextureView& texture, const Affine2D& m, float x0, float y0, float x1, float y1, float su0, float su1,
            float st0, float st1, Color color);

  SDL_Renderer* renderer_;
  bool software_ = false;  // the software renderer: solid pictures are drawn as fills
  TextureView batchTexture_;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndex_;
  uint64_t drawCalls_ = 0;
};

}  // namespace fp::sdl
