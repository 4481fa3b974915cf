/*
 * Turns strings into white textures with SDL_ttf and keeps them for reuse between frames. Get
 * builds a key from the text and its style; on a miss Render picks a font, breaks the text into
 * lines and has Block draw them, once for the fill and, if asked, once more for the outline. Both
 * passes share one font object per weight, whose size and outline are changed in place, so the
 * fill must be finished before the outline starts. Entries carry a frame stamp and a period stamp,
 * which EndFrame and ReleaseUnused compare with the current counters to decide what to destroy.
 * The renderer has to outlive the cache, since the destructor still destroys textures.
 */
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"

namespace fp::sdl {
namespace {

constexpr uint64_t kUnusedFrames = 120;
// A soft limit: going over it makes EndFrame stricter, but texts drawn in the frame just ended
// stay, however many there are.
constexpr std::size_t kMaxEntries = 600;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Sizes below 1 are raised to 1. The zero fill makes each pixel fully transparent, so whatever no
// line covers stays invisible. Null if SDL cannot create the surface.
SurfacePtr NewSurface(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888));
  if (s) SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

// Gives 0 both for an empty string and when measuring fails, so Lines treats an unmeasurable text
// as fitting.
int TextWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Greedy word wrap: as many words per line as fit in `wrap` pixels (a single long word keeps
// its own line); '\n' always breaks.
std::vector<std::string> Lines(TTF_Font* font, const std::string& text, int wrap) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The `<=` lets a trailing newline yield one last empty line: "a\n" gives "a" and "". It also
  // means the result has at least one line, which the `lines.size() - 1` in the composing
  // functions relies on.
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrap <= 0 || TextWidth(font, para) <= wrap) {
      out.push_back(para);
    } else {
      std::string line;
      std::size_t i = 0;
      while (i < para.size()) {
        const std::size_t sp = para.find(' ', i);
        const std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // With room for "aa bb" but not "aa bb cc", "aa bb" is pushed and "cc" starts the next
        // line. The test for an empty line keeps an overlong first word from pushing a blank line
        // ahead of itself.
        if (!line.empty() && TextWidth(font, candidate) > wrap) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      out.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

int AlignedX(TextAlign align, int blockWidth, int lineWidth) {
  switch (align) {
    case TextAlign::Left: return 0;
    case TextAlign::Center: return (blockWidth - lineWidth) / 2;
    case TextAlign::Right: return blockWidth - lineWidth;
  }
  return 0;
}

// Lines stacked `skip` pixels apart into one white surface, each aligned in the widest.
SurfacePtr Compose(TTF_Font* font, const std::vector<std::string>& lines, int skip, int height, TextAlign align) {
  std::vector<SurfacePtr> rendered;
  int width = 0;
  for (const std::string& l : lines) {
    SurfacePtr s;
    if (!l.empty()) s.reset(TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255}));
    if (s) width = std::max(width, s->w);
    // Null is stored for an empty line too, so indexes still match `lines` and a blank line keeps
    // its vertical space.
    rendered.push_back(std::move(s));
  }
  if (width == 0) return nullptr;
  // The last line needs its full height rather than a skip: 3 lines with skip 20 and height 24
  // make 2 * 20 + 24 = 64 pixels.
  const int total = skip * static_cast<int>(lines.size() - 1) + height;
  SurfacePtr out = NewSurface(width, total);
  if (!out) return nullptr;
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    if (!rendered[i]) continue;
    // Copy, not blend: blending onto transparent pixels would darken the glyph edges.
    SDL_SetSurfaceBlendMode(rendered[i].get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{AlignedX(align, width, rendered[i]->w), static_cast<int>(i) * skip, rendered[i]->w, rendered[i]->h};
    SDL_BlitSurface(rendered[i].get(), nullptr, out.get(), &at);
  }
  return out;
}

// The same lines straight into a texture's own pixels, where textures are pixels in memory (the
// software renderer): each line is rendered just before it is copied in, so neither every line
// at once nor a surface of the whole text is held beside the texture. The block is as wide as
// the widest line measures; empty if a line does not come out as measured (then Compose it).
TextureView ComposeInTexture(SDL_Renderer* r, TTF_Font* font, const std::vector<std::string>& lines, int skip, int height,
                             TextAlign align) {
  std::vector<int> widths;
  int width = 0;
  for (const std::string& l : lines) {
    widths.push_back(TextWidth(font, l));
    width = std::max(width, widths.back());
  }
  if (width == 0) return {};
  const int total = skip * static_cast<int>(lines.size() - 1) + height;
  TextureView v;
  v.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, std::max(1, total));
  if (!v.texture) return {};
  void* pixels = nullptr;
  int pitch = 0;
  bool ok = SDL_LockTexture(v.texture, nullptr, &pixels, &pitch) == 0;
  SurfacePtr out;
  if (ok) out.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, std::max(1, total), 32, pitch, SDL_PIXELFORMAT_ARGB8888));
  // A locked streaming texture does not promise any earlier contents, so the pixels are cleared
  // before lines are copied in.
  ok = ok && out && SDL_FillRect(out.get(), nullptr, 0) == 0;
  for (std::size_t i = 0; ok && i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SurfacePtr line(TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255}));
    // Block width and alignment were worked out from the measured widths, so a line that renders
    // to another width would be clipped or misplaced. Giving up here makes Block fall back to
    // Compose.
    if (!line || line->w != widths[i]) {
      ok = false;
      break;
    }
    // Copy, not blend, as Compose does.
    SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{AlignedX(align, width, line->w), static_cast<int>(i) * skip, line->w, line->h};
    SDL_BlitSurface(line.get(), nullptr, out.get(), &at);
  }
  // The surface merely wraps the locked pixels without owning them, so it has to go before
  // unlocking ends their validity.
  out.reset();
  if (pixels) SDL_UnlockTexture(v.texture);
  if (!ok) {
    SDL_DestroyTexture(v.texture);
    return {};
  }
  SDL_SetTextureBlendMode(v.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(v.texture, SDL_ScaleModeLinear);
  v.width = width;
  v.height = std::max(1, total);
  return v;
}

// Leaves the surface with the caller. A null surface gives an empty view, so Block can pass on a
// failed Compose unchecked.
TextureView ToTexture(SDL_Renderer* r, SDL_Surface* s) {
  TextureView v;
  if (!s) return v;
  v.texture = SDL_CreateTextureFromSurface(r, s);
  if (!v.texture) return {};
  SDL_SetTextureBlendMode(v.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(v.texture, SDL_ScaleModeLinear);
  v.width = s->w;
  v.height = s->h;
  return v;
}

void DestroyLayout(TextLayout& l) {
  if (l.fill.texture) SDL_DestroyTexture(l.fill.texture);
  if (l.outline.texture) SDL_DestroyTexture(l.outline.texture);
  l = {};
}

}  // namespace

std::string TextCache::FindFontFile(bool bold) {
  namespace fs = std::filesystem;
  const fs::path preferred = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::error_code ec;
  if (fs::is_regular_file(preferred, ec)) return preferred.string();
  std::vector<std::string> found;
  // The error_code forms keep a missing or unreadable directory from throwing; the walk stops at
  // the first error and the fonts found so far are still used.
  for (fs::recursive_directory_iterator it("/usr/share/fonts", fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".ttf") found.push_back(it->path().string());
  }
  if (found.empty()) return {};
  // Directory order is unspecified; sorting makes the choice the same for the same set of files.
  std::sort(found.begin(), found.end());
  for (const std::string& f : found) {
    const bool isBold = f.find("Bold") != std::string::npos;
    if (isBold == bold && f.find("Italic") == std::string::npos && f.find("Oblique") == std::string::npos) return f;
  }
  // No file matched the weight upright, so a font of the wrong style is taken over having none.
  return found.front();
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  pixelsInMemory_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
  if (TTF_Init() != 0) {
    Log::Error(std::string("text disabled: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
  fontPath_ = FindFontFile(false);
  boldFontPath_ = FindFontFile(true);
  if (boldFontPath_.empty()) boldFontPath_ = fontPath_;
  if (fontPath_.empty()) fontPath_ = boldFontPath_;
  if (fontPath_.empty()) Log::Error("text disabled: no .ttf font under /usr/share/fonts (install fonts-dejavu-core)");
}

TextCache::~TextCache() {
  for (auto& [k, e] : entries_) DestroyLayout(e.layout);
  for (OpenFont& f : fonts_) {
    if (f.font) TTF_CloseFont(f.font);
  }
  // Fonts must be closed before SDL_ttf shuts down, and the shutdown is paired with a successful
  // TTF_Init.
  if (ttfReady_) TTF_Quit();
}

// Returns the one font object kept for this weight, so a later call for the same weight changes
// the size and outline of a pointer handed out earlier. Finish measuring and rendering with one
// setting before asking for another. A failed open is remembered per weight and not tried again.
TTF_Font* TextCache::Font(int pixelSize, bool bold, int outline) {
  OpenFont& open = fonts_[bold ? 1 : 0];
  if (!open.font) {
    if (open.failed) return nullptr;
    const std::string& path = bold ? boldFontPath_ : fontPath_;
    open.font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!open.font) {
      Log::Error("font " + path + " did not open: " + TTF_GetError());
      open.failed = true;
      return nullptr;
    }
    TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
    open.pixelSize = pixelSize;
  }
  // One face serves every size: each font of its own held a face, a shaper and a glyph cache.
  if (open.pixelSize != pixelSize) {
    if (TTF_SetFontSize(open.font, pixelSize) != 0) {
      Log::Error(std::string("font size ") + std::to_string(pixelSize) + " not set: " + TTF_GetError());
      // Get asks for sizes of 4 or more, so 0 matches no request and the next call sets the size
      // afresh.
      open.pixelSize = 0;
      return nullptr;
    }
    open.pixelSize = pixelSize;
  }
  // Setting the outline flushes SDL_ttf's cached glyphs even when the value is unchanged, hence
  // the check.
  if (TTF_GetFontOutline(open.font) != outline) TTF_SetFontOutline(open.font, outline);
  return open.font;
}

TextureView TextCache::Block(TTF_Font* font, const std::vector<std::string>& lines, int skip, int height, TextAlign align) {
  if (pixelsInMemory_) {
    if (TextureView v = ComposeInTexture(renderer_, font, lines, skip, height, align)) return v;
  }
  SurfacePtr block = Compose(font, lines, skip, height, align);
  return ToTexture(renderer_, block.get());
}

TextLayout TextCache::Render(const std::string& text, int px, bool bold, bool outline, int wrapWidth, TextAlign align) {
  TextLayout layout;
  TTF_Font* font = Font(px, bold, 0);
  if (!font) return layout;
  // Lines are broken and the skip is read while the outline is 0. The outline pass reuses both, so
  // its line breaks and row spacing agree with the fill's.
  const std::vector<std::string> lines = Lines(font, text, wrapWidth);
  const int skip = TTF_FontLineSkip(font);
  layout.fill = Block(font, lines, skip, TTF_FontHeight(font), align);
  if (!layout.fill) return layout;
  if (outline) {
    // About 7% of the size, at least one pixel: 40 gives 2.8, rounded to 3, while 4 gives 0.28,
    // raised to 1.
    const int o = std::max(1, static_cast<int>(std::lround(static_cast<float>(px) * 0.07f)));
    if (TTF_Font* of = Font(px, bold, o)) {
      layout.outline = Block(of, lines, skip, TTF_FontHeight(of), align);
      if (layout.outline) layout.outlinePixels = o;
    }
  }
  return layout;
}

// The pointer stays good until EndFrame, ReleaseUnused or the destructor drops the entry; adding
// other texts does not move it, as map nodes stay put.
const TextLayout* TextCache::Get(const std::string& text, int pixelSize, bool bold, bool outline, int wrapWidth,
                                 TextAlign align) {
  if (!available() || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 600);
  // Size 24, bold, outlined, wrap 300, centred "Hi" becomes "24bo300a1|Hi". The text comes last,
  // so no character in it can be mistaken for a style field. Clamping first lets sizes 2 and 4
  // share an entry.
  std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + (outline ? "o" : "-") + std::to_string(wrapWidth) +
                    "a" + std::to_string(static_cast<int>(align)) + "|" + text;
  auto it = entries_.find(key);
  if (it == entries_.end() && deferring_) {
    deferred_ = true;
    return nullptr;
  }
  // A text that failed to render is stored as well, so asking again returns null without another
  // attempt while the entry lives.
  if (it == entries_.end()) it = entries_.emplace(std::move(key), Entry{Render(text, pixelSize, bold, outline, wrapWidth, align), 0, period_}).first;
  it->second.lastUsed = frame_;
  it->second.usedIn = period_;
  return it->second.layout.fill ? &it->second.layout : nullptr;
}

void TextCache::EndFrame() {
  ++frame_;
  const bool crowded = entries_.size() > kMaxEntries;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The counter has already advanced, so a text drawn in the frame just ended has idle 1. It
    // goes once idle reaches 121, or 2 when crowded.
    const uint64_t idle = frame_ - it->second.lastUsed;
    if (idle > kUnusedFrames || (crowded && idle > 1)) {
      DestroyLayout(it->second.layout);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::ReleaseUnused() {
  // Drawn sparsely (a frame now and then), a level's texts would otherwise pile up for as
  // many frames as EndFrame keeps them: a coin count or a level number per level.
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A text drawn in period 0 survives the first call, which starts period 1; if it is not drawn
    // again, the second call drops it.
    if (it->second.usedIn != period_) {
      DestroyLayout(it->second.layout);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++period_;
}

}  // namespace fp::sdl
