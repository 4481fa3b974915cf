#pragma once
// TextCache: text rendered with the game's font (a Debian font found at run time) into
// textures, cached by string, pixel size and style, and dropped when unused for a while.
//
//   Get(text, pixelSize, bold, outline, wrapWidth, align)   the laid-out text, white (the
//        renderer tints it): lines broken at '\n' and, when wrapWidth > 0, between words so
//        that no line is wider than wrapWidth pixels; each line aligned left/centre/right.
//        With `outline`, a second texture holds the outline, `outlinePixels` wider on every
//        side than the text it surrounds.
//   EndFrame()                                               ages the cache
//   ReleaseUnused()                                          drops what was not drawn since
//        the call before (a scene unload: texts of the last scene stay, older ones go)
//   DeferMisses(defer)                                       while on, a text not rendered yet
//        is not rendered: Get gives nothing, and TakeDeferred says so afterwards
//   FindFontFile(bold)                                       DejaVu Sans (Bold), else any .ttf
#include <SDL_render.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <utility>

#include "platform/sdl/TextureCache.h"

namespace fp::sdl {

enum class TextAlign { Left, Center, Right };

struct TextLayout {
  TextureView fill;
  TextureView outline;  // empty without an outline
  int outlinePixels = 0;
};

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Whether a font was found and opened; without one, text draws as nothing (logged once).
  bool available() const { return !fontPath_.empty(); }
  const std::string& fontPath() const { return fontPath_; }

  // Null for empty or unrenderable text.
  const TextLayout* Get(const std::string& text, int pixelSize, bool bold, bool outline, int wrapWidth, TextAlign align);
  void DeferMisses(bool defer) { deferring_ = defer; }
  // Whether Get left a text out since the call before.
  bool TakeDeferred() { return std::exchange(deferred_, false); }
  void EndFrame();
  void ReleaseUnused();
  std::size_t size() const { return entries_.size(); }

  static std::string FindFontFile(bool bold);

 private:
  struct Entry {
    TextLayout layout;
    uint64_t lastUsed = 0;
    uint64_t usedIn = 0;  // the last release period it was drawn in
  };
  // The regular or bold font, set to the size and outline asked for.
  TTF_Font* Font(int pixelSize, bool bold, int outline);
  TextLayout Render(const std::string& text, int pixelSize, bool bold, bool outline, int wrapWidth, TextAlign align);
  // Lines stacked `skip` pixels apart into one white texture, each aligned in the widest.
  TextureView Block(TTF_Font* font, const std::vector<std::string>& lines, int skip, int height, TextAlign align);

  SDL_Renderer* renderer_;
  bool pixelsInMemory_ = false;  // the software renderer: a texture is a surface in memory
  bool deferring_ = false, deferred_ = false;
  bool ttfReady_ = false;
  std::string fontPath_, boldFontPath_;
  struct OpenFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    bool failed = false;  // logged once
  };
  OpenFont fonts_[2];  // regular, bold
  std::map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
  uint64_t period_ = 0;  // counts the releases
};

}  // namespace fp::sdl
