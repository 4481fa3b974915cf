#pragma once
// A drawing surface in item coordinates. The device is a premultiplied RGBA8 buffer of
// width x height pixels; item units map to pixels through `scale` and the transform stack.
//
//   Save / Restore                  push and pop the transform and clip
//   Translate / Rotate / Scale      compose onto the current transform
//   Fill / Stroke                   paint a path (nonzero or even-odd; strokes are nonzero)
//   Clip                            intersect the clip with a path until the matching Restore
//   FillEllipse / FillRoundRect ... shorthands that build the path
//   ToBitmap                        the result as straight-alpha RGBA8 (from a canvas about to
//                                   go away, std::move(canvas).ToBitmap() reuses its pixels)
//
// A canvas can also draw only some rows of a picture, into a buffer it shares: each of those
// rows comes out exactly as a whole canvas draws it, so canvases of disjoint rows can draw one
// picture on several threads (each drawing everything; only their own rows are painted).
#include <cstdint>
#include <vector>

#include "art/vector/Affine.h"
#include "art/vector/Bitmap.h"
#include "art/vector/Paint.h"
#include "art/vector/Path.h"
#include "art/vector/Rasterizer.h"
#include "art/vector/Stroker.h"

namespace fp::art {

class Canvas {
 public:
  Canvas(int width, int height, float scale);
  // Paints only the device rows [rowFrom, rowTo) of a width x height picture into `pixels`
  // (width * height * 4 bytes, premultiplied, zeroed to start with, owned by the caller).
  // Such a canvas has no bitmap of its own: see UnpremultiplyRows.
  Canvas(int width, int height, float scale, std::uint8_t* pixels, int rowFrom, int rowTo);
  // Turns rows [rowFrom, rowTo) of premultiplied pixels of a width-wide picture to straight
  // alpha, as ToBitmap does.
  static void UnpremultiplyRows(std::uint8_t* pixels, int width, int rowFrom, int rowTo);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float BaseScale() const { return scale_; }

  void Save();
  void Restore();
  void Translate(float x, float y);
  void Rotate(float radians);
  void Scale(float sx, float sy);
  void Scale(float s) { Scale(s, s); }
  void Transform(const Affine& m);
  const Affine& Matrix() const { return matrix_; }

  void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
  void Stroke(const Path& path, const Paint& paint, const StrokeStyle& style);
  void Stroke(const Path& path, const Paint& paint, float width);
  void Clip(const Path& path, FillRule rule = FillRule::NonZero);
  // Intersect the clip with the area a stroke of the path would cover.
  void ClipStroke(const Path& path, const StrokeStyle& style);

  void FillRect(float x, float y, float w, float h, const Paint& paint);
  void FillRoundRect(float x, float y, float w, float h, float r, const Paint& paint);
  void FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint);
  void FillCircle(float cx, float cy, float r, const Paint& paint) { FillEllipse(cx, cy, r, r, paint); }

  Bitmap ToBitmap() const&;
  Bitmap ToBitmap() &&;  // leaves the canvas empty

 private:
  struct ClipMask {
    IRect bounds;
    // The coverage of the rows from `firstRow` the canvas paints (all of bounds' rows unless it
    // paints only some), zero outside bounds, kept as runs per row: a clip is mostly all in or
    // all out, so its runs of full coverage are kept as such and only its edges value by value.
    // Between a row's runs the coverage is zero.
    struct Run {
      int x0, x1;
      int values;  // index of the run's first value in `values`, or -1: every value is 1
    };
    int firstRow = 0;
    std::vector<int> rowRuns;  // row r's runs are [rowRuns[r], rowRuns[r + 1])
    std::vector<Run> runs;
    std::vector<float> values;
    // The coverage of columns [x0, x1) of row y into out[0 .. x1 - x0).
    void Row(int y, int x0, int x1, float* out) const;
  };
  struct State {
    Affine matrix;
    size_t clipDepth;
  };

  void ClipPolygons(const std::vector<Polyline>& polys, FillRule rule);
  void Composite(const std::vector<Polyline>& polygons, const Paint& paint, FillRule rule);
  // Curve flattening error bound in device pixels: small enough that area stays within a
  // fraction of a percent on small shapes.
  float Tolerance() const { return 0.05f; }

  int width_;
  int height_;
  float scale_;
  Affine matrix_;
  std::vector<State> stack_;
  std::vector<ClipMask> clips_;
  std::vector<float> clipRow_, parentRow_;  // a row of a clip's coverage, handed to the spans
  // Premultiplied RGBA8, drawn as 32-bit words with r in the low byte; kept as bytes so the
  // finished picture can hand its memory on without a copy.
  std::uint32_t* Words() { return reinterpret_cast<std::uint32_t*>(shared_ ? shared_ : pixels_.data()); }
  std::vector<std::uint8_t> pixels_;
  std::uint8_t* shared_ = nullptr;  // the buffer of a canvas painting some rows, else null
  IRect rows_;                      // the device rows painted (all of them unless shared)
  Rasterizer& rasterizer_;              // per-thread scratch, reused by every canvas
};

}  // namespace fp::art
