#pragma once
// AssetSource: where a backend gets the pictures and sounds it is asked to draw and play, by
// name. The app hands one to the backend; the backend never knows whether a picture is drawn
// by code or decoded from a downloaded file, nor how a sound is made.
//
//   FindPicture(name)          its natural size (reference pixels) and pivot, or nothing
//   RasterizePicture(name, s)  RGBA pixels at `s` output pixels per reference pixel, about
//                              round(width * s) x round(height * s) (a decoded image may keep
//                              its own pixels); null for an unknown name
//   RasterSize(name, s, w, h)  the size RasterizePicture(name, s) would give, if the source
//                              can say it ahead (false otherwise: the default)
//   RasterizePictureInto(name, s, rgba, w, h)
//                              those same pixels written into the caller's w x h x 4 bytes,
//                              of the size RasterSize gave; false (nothing written) if not
//   RasterizePictureSized(name, w, h)
//                              the picture stretched to exactly w x h pixels, out of its own
//                              shape if need be (as a raster of it stretched there would look),
//                              drawn at that size; null if the source cannot (the default)
//   RasterizePictureSizedInto(name, rgba, w, h)
//                              those same pixels written into the caller's w x h x 4 bytes;
//                              false (nothing written) if not
//   FindSound(name)            its length and loop flag, or nothing
//   SynthesizeSound(name)      16-bit PCM; empty for an unknown name
//
// Pictures are asked for when they are needed (a scene load, or a first draw at the size
// drawn), so a source must answer any name at any scale at any time on the frame's thread
// (and on any thread, if it says RasterizesOnAnyThread).
// Unknown names are the caller's to report; a source stays quiet about them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace fp {

struct PictureInfo {
  Vector2 sizePixels;  // natural size in reference pixels
  Vector2 pivot;       // 0..1 of the size, measured from the bottom-left as sprites do
};

struct SoundInfo {
  float lengthSeconds = 0;  // for a loop, one period
  bool loop = false;
};

struct PcmSound {
  int sampleRate = 44100;
  int channels = 1;              // 1 mono, 2 stereo
  std::vector<int16_t> samples;  // interleaved by frame
  bool Empty() const { return samples.empty(); }
};

class AssetSource {
 public:
  virtual ~AssetSource() = default;

  virtual std::optional<PictureInfo> FindPicture(std::string_view name) const = 0;
  virtual std::shared_ptr<Texture2D> RasterizePicture(std::string_view name, float scale) const = 0;
  virtual bool RasterSize(std::string_view /*name*/, float /*scale*/, int* /*width*/, int* /*height*/) const { return false; }
  virtual bool RasterizePictureInto(std::string_view /*name*/, float /*scale*/, uint8_t* /*rgba*/, int /*width*/,
                                    int /*height*/) const {
    return false;
  }
  virtual std::shared_ptr<Texture2D> RasterizePictureSized(std::string_view /*name*/, int /*width*/, int /*height*/) const {
    return nullptr;
  }
  virtual bool RasterizePictureSizedInto(std::string_view /*name*/, uint8_t* /*rgba*/, int /*width*/, int /*height*/) const {
    return false;
  }
  virtual std::optional<SoundInfo> FindSound(std::string_view name) const = 0;
  virtual PcmSound SynthesizeSound(std::string_view name) const = 0;
  // Whether RasterizePicture may also be called from another thread, beside the frame's
  // (a source drawing from read-only data); a backend then makes pictures ahead there.
  virtual bool RasterizesOnAnyThread() const { return false; }
  // Whether SynthesizeSound may also be called from another thread, beside the frame's; a
  // backend then synthesizes sounds ahead there.
  virtual bool SynthesizesOnAnyThread() const { return false; }
  // Whether RasterizePictureSized (and its Into) can make pictures stretched to a size.
  virtual bool RasterizesSized() const { return false; }
};

}  // namespace fp
