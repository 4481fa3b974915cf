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
// Blended over the offscreen frame (SetSurface), that fill is written into the frame's pixels
// by BlendFill, and a tinted picture copied at its own size by TintedCopy: the same pixels as
// the renderer's own fill and copy at a fraction of their cost.
//
// Rotated copies kept: the software renderer turns a picture by scaling it into a surface of
// its own, turning that into another, then blending the turned surface onto the target with
// the tint. A copy drawn again as it was on later frames (the same pixels of the same
// picture, placed, turned and mirrored the same: a still, tilted picture under moving ones)
// has the turned surface kept, and blended from then on: the same pixels at a fraction of the
// cost. It is caught through the renderer itself (turned without blending onto a cleared
// target of its own, about twice a plain copy's work: one copy a frame, the one drawn most
// often first) and copied back 1:1 at its place with the tint and blending, as the renderer's
// last step does. Kept ones not drawn for kKeptSeconds of the frame clock (BeginFrame) go, as
// unseen pictures do, and they hold at most kKeptBytes.
//
// Big rotated copies not kept (the angle changing every frame: a spinning wheel, turning
// rays) would make the renderer's temporaries of their drawn size and turned bounds, many MB:
// those are drawn by TurnedCopy, band by band from the picture's pixels.
#include <SDL_render.h>

#include <cstddef>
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
  ~QuadPainter();
  QuadPainter(const QuadPainter&) = delete;
  QuadPainter& operator=(const QuadPainter&) = delete;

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

  // Whether a quad drawn by the software renderer has a piece copied onto the target scaled:
  // axis-aligned, unmirrored, of a picture (not a solid one's fill) whose pixels drawn differ in
  // number from those of its source. Cut by a clip, such a copy is stretched whole first (see
  // StretchCutCopiesWhole), which costs the whole copy's pixels.
  static bool ScaledCopy(const TextureView& texture, const Affine2D& localToOutput, const Rect& local, const TexRegion& region);

  // Whether a quad is drawn as a plain copy of its picture (axis-aligned, unflipped, at full
  // alpha): SDL then draws a picture in the frame's format as it draws one in the textures' own.
  static bool PlainCopy(const Affine2D& localToOutput, Color color);

  // Bounds in output pixels of a local rect, as (x, y, width, height), y down.
  static Rect OutputBounds(const Affine2D& localToOutput, const Rect& local);

  uint64_t drawCalls() const { return drawCalls_; }
  bool software() const { return software_; }
  // The surface the software renderer draws into while no target texture is set (the
  // offscreen frame), or null: blended fills are then written into it (see BlendFill).
  void SetSurface(SDL_Surface* surface) { surface_ = surface; }

  // Whether rotated copies are kept (on by default; only the software renderer keeps them).
  void KeepRotatedCopies(bool keep);
  // Whether big rotated copies not kept are drawn in bands (on by default; software renderer).
  void TurnInBands(bool bands) { bands_ = bands; }
  // Whether a stretched copy the clip cuts is stretched whole first (off by default; software
  // renderer). The renderer stretches a clipped copy from the part the clip leaves, at that
  // part's own ratio, so its pixels differ from those of the copy drawn unclipped; stretched
  // whole into a picture of its own and copied 1:1 under the clip, they are the same (as the
  // renderer itself does for a copy reaching past the target's edge). For drawing a frame in
  // parts that must look as drawn whole. So is an unturned quad of a batch the clip cuts, which
  // the renderer copies as a stretched copy of the picture onto the rect its triangles make.
  void StretchCutCopiesWhole(bool whole) { stretchWhole_ = whole; }
  // Stretched copies drawn whole because the clip cut them, since the painter was made.
  uint64_t wholeStretches() const { return wholeStretches_; }
  // Before a frame is drawn, at the frame clock (seconds): drops kept copies not drawn for
  // kKeptSeconds, and what was noted of copies the last frame did not draw.
  void BeginFrame(double now);
  static constexpr double kKeptSeconds = 1.5;  // TextureCache::kUnseenSeconds
  static constexpr double kNotedSeconds = 0.25;  // a copy drawn but not kept is remembered
  static constexpr std::size_t kKeptBytes = std::size_t{2} << 20;
  std::size_t keptCount() const;
  std::size_t keptBytes() const { return keptBytes_; }
  // Rotated copies drawn from a kept one since the painter was made.
  uint64_t keptDraws() const { return keptDraws_; }
  // Big rotated copies drawn band by band (see TurnedCopy) since the painter was made.
  uint64_t turnedDraws() const { return turnedDraws_; }

 private:
  // A rotated copy as the renderer would be asked for it: what decides its turned surface.
  struct TurnKey {
    uint64_t serial = 0;  // the picture's pixels
    SDL_Rect src{};
    SDL_FRect dst{};
    double degrees = 0;
    int flip = 0;
    int scaleMode = 0;
    bool operator==(const TurnKey& o) const {
      return serial == o.serial && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
             dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h && degrees == o.degrees &&
             flip == o.flip && scaleMode == o.scaleMode;
    }
  };
  struct Turned {
    TurnKey key;
    SDL_Texture* texture = nullptr;  // the turned surface caught, or null: noted once so far
    SDL_Rect at{};                   // where it is copied back, as quads are placed
    bool failed = false;             // not kept (too big, or it could not be caught whole)
    double drawnAt = 0;              // the frame clock
    uint64_t frame = 0;              // the frame (BeginFrame count) it was last drawn in
    int draws = 0;                   // in that frame
    int frames = 0;                  // frames that drew it
    bool next = false;               // to be caught when drawn in this frame
  };
  // Draws a rotated copy, from a kept one when it can; false: the caller draws it.
  bool KeptCopy(const TextureView& texture, const SDL_Rect& src, const SDL_FRect& dst, double degrees, int flip,
                SDL_Color color);
  // Catches a rotated copy's turned surface into `t`; false if it cannot be kept.
  bool Catch(const TextureView& texture, Turned& t);
  void Drop(Turned& t);

  // Draws a stretched, unflipped copy the clip cuts as the renderer draws it unclipped; false:
  // the caller draws it.
  bool StretchWhole(const TextureView& texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color, bool copy);
  // Whether the clip cuts a copy onto `dst` (as the renderer places it).
  bool Cut(const SDL_FRect& dst) const;
  void Cell(const TextureView& texture, const Affine2D& m, float x0, float y0, float x1, float y1, float su0, float su1,
            float st0, float st1, Color color);

  SDL_Renderer* renderer_;
  bool software_ = false;  // the software renderer: solid pictures are drawn as fills
  SDL_Surface* surface_ = nullptr;
  TextureView batchTexture_;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndex_;
  uint64_t drawCalls_ = 0;
  bool keep_ = true;
  bool bands_ = true;
  bool stretchWhole_ = false;
  uint64_t wholeStretches_ = 0;
  std::vector<Turned> turned_;
  std::size_t keptBytes_ = 0;
  uint64_t frame_ = 0;
  double now_ = 0;
  uint64_t keptDraws_ = 0;
  uint64_t turnedDraws_ = 0;
};

}  // namespace fp::sdl
