#include "platform/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
#include <mutex>
#include <deque>
#include <condition_variable>

#include "platform/assets/AssetSource.h"
#include "platform/engine/Log.h"

namespace fp::sdl {
namespace {

constexpr char kKeySeparator = '#';
// Pixels converted for the texture at a time (a band of rows, 256 KB).
constexpr std::size_t kUploadBandPixels = 1 << 16;

int CutoffKey(float cutoff) { return static_cast<int>(std::lround(std::clamp(cutoff, 0.0f, 1.0f) * 255.0f)); }

// White, with alpha rising from 0 to 1 across a narrow band around the cutoff: a hard edge
// where the picture is opaque enough, smoothed over about a pixel so clipped edges stay clean.
void ToMask(std::vector<uint8_t>& rgba, float cutoff) {
  const float c = std::clamp(cutoff, 0.0f, 1.0f);
  constexpr float kBand = 0.2f;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const float a = static_cast<float>(rgba[i + 3]) / 255.0f;
    const float m = std::clamp((a - c) / kBand + 0.5f, 0.0f, 1.0f);
    rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    rgba[i + 3] = static_cast<uint8_t>(std::lround(m * 255.0f));
  }
}

// A serial for a texture just made, unique in the process.
uint64_t NextSerial() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const AssetSource& pictures) : renderer_(renderer), pictures_(pictures) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureWidth_ = info.max_texture_width;
    maxTextureHeight_ = info.max_texture_height;
    // The software renderer's texture is a surface in memory, and locking a streaming one hands
    // out that surface's own pixels (a GPU renderer would lock a copy kept beside it).
    pixelsInMemory_ = info.name && std::strcmp(info.name, "software") == 0;
  }
}

TextureCache::~TextureCache() {
  for (SDL_Texture* t : spares_) SDL_DestroyTexture(t);
  for (auto& [k, e] : art_) Destroy(e.view);
  for (auto& [k, e] : runtime_) Destroy(e.view);
  Destroy(dot_);
}

void TextureCache::SetScale(float scale) {
  const int key = std::max(5, static_cast<int>(std::lround(scale * 100.0f)));
  scaleKey_ = key;
  scale_ = static_cast<float>(key) / 100.0f;
}

bool TextureCache::IsArt(std::string_view name) const { return pictures_.FindPicture(name).has_value(); }

bool TextureCache::HasArt(std::string_view name) const {
  const std::string prefix = std::string(name) + kKeySeparator;
  const auto it = art_.lower_bound(prefix);
  return it != art_.end() && it->first.starts_with(prefix);
}

void TextureCache::ReportUnknown(std::string_view name) {
  if (unknown_.insert(std::string(name)).second) Log::Error("no picture or sound named '" + std::string(name) + "': skipped");
}

float TextureCache::ScaleFor(float width, float height) const {
  float s = scale_;
  if (maxTextureWidth_ > 0 && width * s > static_cast<float>(maxTextureWidth_)) s = static_cast<float>(maxTextureWidth_) / width;
  if (maxTextureHeight_ > 0 && height * s > static_cast<float>(maxTextureHeight_)) s = static_cast<float>(maxTextureHeight_) / height;
  return s;
}

TextureView TextureCache::Upload(int width, int height, const uint8_t* rgba, const char* what) {
  TextureView v;
  if (width <= 0 || height <= 0 || !rgba) return v;
  // ARGB8888 is the native format of the software renderer's blitters and fine for the GPU ones.
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::Error(std::string("texture for ") + what + " not created: " + SDL_GetError());
    return v;
  }
  // Converted a band of rows at a time, so a big picture is never held twice while uploaded.
  const std::size_t w = static_cast<std::size_t>(width);
  const int bandRows = static_cast<int>(std::clamp<std::size_t>(kUploadBandPixels / w, 1, static_cast<std::size_t>(height)));
  std::vector<uint32_t> band(w * static_cast<std::size_t>(bandRows));
  uint32_t alphas = 0xFF000000u;  // the alpha bits every texel has
  uint32_t differs = 0;           // the bits in which some texel differs from the first
  uint32_t firstTexel = 0;
  for (int y = 0; y < height; y += bandRows) {
    const int rows = std::min(bandRows, height - y);
    const uint8_t* src = rgba + w * 4 * static_cast<std::size_t>(y);
    const std::size_t n = w * static_cast<std::size_t>(rows);
    // RGBA bytes are the word A B G R on this little-endian host: swap R and B. Branch-free, so
    // the loop vectorizes.
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(band.data(), src, n * 4);
    if (y == 0) firstTexel = (band[0] & 0xFF00FF00u) | (band[0] & 0xFFu) << 16 | (band[0] >> 16 & 0xFFu);
    for (std::size_t i = 0; i < n; ++i) {
      const uint32_t p = band[i];
      const uint32_t texel = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
      band[i] = texel;
      alphas &= texel;
      differs |= texel ^ firstTexel;
    }
    const SDL_Rect area{0, y, width, rows};
    SDL_UpdateTexture(t, &area, band.data(), width * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ++uploads_;
  v.texture = t;
  v.serial = NextSerial();
  v.width = width;
  v.height = height;
  v.opaque = (alphas & 0xFF000000u) == 0xFF000000u;
  v.solid = differs == 0 && v.opaque;
  if (v.solid) {
    v.solidR = rgba[0];
    v.solidG = rgba[1];
    v.solidB = rgba[2];
  }
  return v;
}

void TextureCache::Destroy(TextureView& view) {
  if (view.texture) SDL_DestroyTexture(view.texture);
  view = {};
}

int TextureCache::LevelFor(float detail) {
  if (!(detail > 0)) return 0;
  // Shrunk: the next power of two up (never enlarged). Enlarged: only once it is 1.5 times
  // larger, so a button popping to 1.2 does not trigger a new raster mid-animation.
  const float d = detail > 1.0f ? detail / 1.5f : detail;
  return std::clamp(static_cast<int>(std::ceil(std::log2(d) - 1e-4f)), -3, 2);
}

std::string TextureCache::ArtKey(std::string_view name, bool mask, float cutoff, const ArtSize& size) {
  std::string key(name);
  key += kKeySeparator;
  key += size.width > 0 ? std::to_string(size.width) + "x" + std::to_string(size.height) : std::to_string(size.level);
  if (mask) key += kKeySeparator + std::string("mask") + std::to_string(CutoffKey(cutoff));
  return key;
}

float TextureCache::RasterScale(const PictureInfo& info, int level) const {
  const float levelScale = std::ldexp(1.0f, level);
  const Vector2 size = info.sizePixels * levelScale;
  return ScaleFor(size.x, size.y) * levelScale;
}

TextureCache::ArtSize TextureCache::SizeFor(const PictureInfo& info, float detailX, float detailY, float drawnWidth,
                                            float drawnHeight) const {
  ArtSize size{LevelFor(std::max(detailX, detailY)), 0, 0};
  if (!pictures_.RasterizesSized() || !(detailX > 0) || !(detailY > 0)) return size;
  if (std::max(detailX, detailY) <= 1.5f * std::min(detailX, detailY)) return size;  // near its own shape
  const float s = RasterScale(info, size.level);
  const double levelPixels = std::max(1.0, std::round(static_cast<double>(info.sizePixels.x * s))) *
                             std::max(1.0, std::round(static_cast<double>(info.sizePixels.y * s)));
  const long w = std::lround(drawnWidth), h = std::lround(drawnHeight);
  if (w < 1 || h < 1 || levelPixels < static_cast<double>(kFittedFromPixels) || levelPixels <= 2.0 * static_cast<double>(w * h)) {
    return size;
  }
  if ((maxTextureWidth_ > 0 && w > maxTextureWidth_) || (maxTextureHeight_ > 0 && h > maxTextureHeight_)) return size;
  size.width = static_cast<int>(w);
  size.height = static_cast<int>(h);
  return size;
}

TextureCache::ArtSize TextureCache::SizeFor(std::string_view name, float detailX, float detailY, float drawnWidth,
                                            float drawnHeight) const {
  const auto info = pictures_.FindPicture(name);
  if (!info) return {};
  return SizeFor(*info, detailX, detailY, drawnWidth, drawnHeight);
}

TextureCache::RasterPlan TextureCache::Plan(std::string_view name, const PictureInfo& info, const ArtSize& size) const {
  if (size.width > 0 && size.height > 0) {
    const float s = info.sizePixels.x > 0 && info.sizePixels.y > 0
                        ? std::max(static_cast<float>(size.width) / info.sizePixels.x, static_cast<float>(size.height) / info.sizePixels.y)
                        : 1.0f;
    return {std::string(name), size.level, s, scaleKey_, size.width, size.height};
  }
  return {std::string(name), size.level, RasterScale(info, size.level), scaleKey_};
}

TextureCache::RasterPlan TextureCache::PlanArt(std::string_view name, const ArtSize& size) const {
  const auto it = art_.find(ArtKey(name, false, 0, size));
  if (it != art_.end() && it->second.scaleKey == scaleKey_) return {};
  const auto info = pictures_.FindPicture(name);
  if (!info) return {};
  return Plan(name, *info, size);
}

std::shared_ptr<Texture2D> TextureCache::Rasterize(const AssetSource& source, const RasterPlan& plan) {
  if (plan.width > 0) return source.RasterizePictureSized(plan.name, plan.width, plan.height);
  return source.RasterizePicture(plan.name, plan.scale);
}

bool TextureCache::RasterizeInto(const AssetSource& source, const RasterPlan& plan, uint8_t* rgba, int width, int height) {
  if (plan.width > 0) {
    return width == plan.width && height == plan.height && source.RasterizePictureSizedInto(plan.name, rgba, width, height);
  }
  return source.RasterizePictureInto(plan.name, plan.scale, rgba, width, height);
}

TextureCache::UploadReady TextureCache::ConvertForUpload(Texture2D& raster) {
  const std::size_t n = static_cast<std::size_t>(std::max(0, raster.width)) * static_cast<std::size_t>(std::max(0, raster.height));
  if (n == 0 || raster.rgba.size() < n * 4) return {};
  return ConvertPixels(raster.rgba.data(), n);
}

TextureCache::UploadReady TextureCache::ConvertPixels(uint8_t* p, std::size_t n) {
  UploadReady ready;
  if (n == 0) return ready;
  ready.r = p[0];
  ready.g = p[1];
  ready.b = p[2];
  // As Upload converts: RGBA bytes are the word A B G R here, so R and B swap; branch-free.
  static_assert(std::endian::native == std::endian::little);
  uint32_t alphas = 0xFF000000u, differs = 0, first = 0;
  std::memcpy(&first, p, 4);
  first = (first & 0xFF00FF00u) | (first & 0xFFu) << 16 | (first >> 16 & 0xFFu);
  for (std::size_t i = 0; i < n; ++i) {
    uint32_t w;
    std::memcpy(&w, p + 4 * i, 4);
    const uint32_t argb = (w & 0xFF00FF00u) | (w & 0xFFu) << 16 | (w >> 16 & 0xFFu);
    alphas &= argb;
    differs |= argb ^ first;
    std::memcpy(p + 4 * i, &argb, 4);
  }
  ready.converted = true;
  ready.opaque = (alphas & 0xFF000000u) == 0xFF000000u;
  ready.solid = differs == 0 && ready.opaque;
  if (!ready.solid) ready.r = ready.g = ready.b = 0;
  return ready;
}

bool TextureCache::AdoptArt(const RasterPlan& plan, std::shared_ptr<Texture2D> raster, const UploadReady& ready) {
  if (!plan || plan.scaleKey != scaleKey_) return false;  // made for a scale no longer drawn
  const std::string key = ArtKey(plan);
  const auto it = art_.find(key);
  if (it != art_.end() && it->second.scaleKey == scaleKey_) return false;  // drawn meanwhile
  if (!ready.converted) {
    const TextureView stored = Store(key, plan.name, std::move(raster), false, 0);
    art_[key].view.fitted = stored && plan.width > 0;
    return static_cast<bool>(stored);
  }
  // Converted to the texture's own order elsewhere: uploaded as it is.
  ArtEntry& e = art_[key];
  Destroy(e.view);
  e.scaleKey = scaleKey_;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, raster->width, raster->height);
  if (!t) {
    Log::Error("texture for " + key + " not created: " + SDL_GetError());
    return false;
  }
  SDL_UpdateTexture(t, nullptr, raster->rgba.data(), raster->width * 4);
  return KeepTexture(plan, {t, raster->width, raster->height, ready.opaque, ready.solid, ready.r, ready.g, ready.b});
}

bool TextureCache::KeepTexture(const RasterPlan& plan, TextureView view) {
  SDL_SetTextureBlendMode(view.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(view.texture, SDL_ScaleModeLinear);
  Uint32 format = 0;
  view.inFrameFormat = SDL_QueryTexture(view.texture, &format, nullptr, nullptr, nullptr) == 0 && format != SDL_PIXELFORMAT_ARGB8888;
  const std::string key = ArtKey(plan);
  ArtEntry& e = art_[key];
  Destroy(e.view);
  e.scaleKey = scaleKey_;
  ++uploads_;
  e.view = view;
  e.view.fitted = plan.width > 0;
  e.view.serial = NextSerial();
  // Made in the frame's format before it was known to be opaque: its alpha is needed.
  if (!view.opaque) e.view = InTextureFormat(e.view);
  Seen(key, e);
  return true;
}

TextureView TextureCache::InTextureFormat(const TextureView& view) {
  if (!view.inFrameFormat) return view;
  const auto it = std::find_if(art_.begin(), art_.end(), [&](const auto& entry) { return entry.second.view.texture == view.texture; });
  if (it == art_.end()) return view;
  TextureView& kept = it->second.view;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kept.width, kept.height);
  void* pixels = nullptr;
  int pitch = 0;
  // Its bytes are those of the ARGB8888 picture (made so in place): copied as they are.
  if (!t || SDL_LockTexture(kept.texture, nullptr, &pixels, &pitch) != 0) {
    if (t) SDL_DestroyTexture(t);
    Log::Error(std::string("picture '") + it->first + "' not turned into the textures' format: " + SDL_GetError());
    return view;
  }
  SDL_UpdateTexture(t, nullptr, pixels, pitch);
  SDL_UnlockTexture(kept.texture);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_DestroyTexture(kept.texture);
  kept.texture = t;
  kept.inFrameFormat = false;
  kept.serial = NextSerial();  // SDL turns the other format otherwise
  return kept;
}

void TextureCache::Seen(const std::string& key, ArtEntry& e) {
  e.usedIn = period_;
  e.seenAt = now_;
  // Made for a panel that has not opened yet: held from now on, however long making took.
  if (const auto held = holds_.find(key); held != holds_.end()) held->second.until = std::max(held->second.until, now_ + kHoldSeconds);
}

TextureCache::LockedArt TextureCache::LockArt(const RasterPlan& plan) {
  LockedArt art;
  if (!plan || !pictures_.RasterizesOnAnyThread()) return art;
  LockTarget(plan, &art.texture, &art.pixels, &art.width, &art.height);
  return art;
}

bool TextureCache::AdoptLocked(const RasterPlan& plan, LockedArt& art, bool drawn, const UploadReady& ready) {
  if (!art) return false;
  SDL_UnlockTexture(art.texture);
  const std::string key = ArtKey(plan);
  const auto it = art_.find(key);
  const bool drawnMeanwhile = it != art_.end() && it->second.scaleKey == scaleKey_;
  if (!drawn || !plan || plan.scaleKey != scaleKey_ || drawnMeanwhile) {
    DropLocked(art);
    return false;
  }
  KeepTexture(plan, {art.texture, art.width, art.height, ready.opaque, ready.solid, ready.r, ready.g, ready.b});
  art = {};
  return true;
}

void TextureCache::DropLocked(LockedArt& art) {
  if (art.texture) SDL_DestroyTexture(art.texture);
  art = {};
}

bool TextureCache::TargetSize(const RasterPlan& plan, int* width, int* height) const {
  if (plan.width > 0) {
    *width = plan.width;
    *height = plan.height;
  } else if (!pictures_.RasterSize(plan.name, plan.scale, width, height)) {
    return false;
  }
  return *width > 0 && *height > 0;
}

uint32_t TextureCache::TargetFormat(const RasterPlan& plan) const {
  // Made at the size drawn: in the window's format if it has no alpha (see the header), turned
  // back into ARGB8888 once made if it is not opaque.
  return plan.width > 0 && frameFormat_ == SDL_PIXELFORMAT_XRGB8888 ? frameFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

bool TextureCache::TakesOver(uint32_t have, uint32_t want) const {
  // A picture drawn into one in the window's format stays so if it is opaque, as the
  // screen-sized ones are (the loading screen's backdrop takes the reward screen's over), and
  // is turned back as a picture made at the size drawn is otherwise.
  return have == want || (have == frameFormat_ && frameFormat_ == SDL_PIXELFORMAT_XRGB8888 && want == SDL_PIXELFORMAT_ARGB8888);
}

std::vector<SDL_Texture*>::iterator TextureCache::FindSpare(int width, int height, uint32_t format) {
  const auto in = [&](bool exactly) {
    return std::find_if(spares_.begin(), spares_.end(), [&](SDL_Texture* s) {
      Uint32 f = 0;
      int w = 0, h = 0;
      return SDL_QueryTexture(s, &f, nullptr, &w, &h) == 0 && (exactly ? f == format : TakesOver(f, format)) && w == width &&
             h == height;
    });
  };
  const auto exact = in(true);
  return exact != spares_.end() ? exact : in(false);
}

bool TextureCache::LockTarget(const RasterPlan& plan, SDL_Texture** texture, uint8_t** pixels, int* width, int* height) {
  if (!pixelsInMemory_ || !TargetSize(plan, width, height)) return false;
  const Uint32 format = TargetFormat(plan);
  SDL_Texture* t = nullptr;
  const auto spare = FindSpare(*width, *height, format);
  if (spare != spares_.end()) {
    t = *spare;
    spares_.erase(spare);
    // As a new texture draws: the tint a frame gave it is set again before each copy, anyway.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  } else {
    t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, *width, *height);
  }
  if (!t) return false;
  void* p = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &p, &pitch) != 0 || pitch != *width * 4) {
    if (p) SDL_UnlockTexture(t);
    SDL_DestroyTexture(t);
    return false;
  }
  *texture = t;
  *pixels = static_cast<uint8_t*>(p);
  return true;
}

TextureView TextureCache::Art(std::string_view name, bool mask, float cutoff, const ArtSize& size) {
  const std::string key = ArtKey(name, mask, cutoff, size);
  auto it = art_.find(key);
  if (it != art_.end() && it->second.scaleKey == scaleKey_) {
    it->second.usedIn = period_;
    it->second.seenAt = now_;
    // Drawn for the panel it was held for, which has opened now.
    if (const auto held = holds_.find(key); held != holds_.end() && !held->second.shownWhenAsked) holds_.erase(held);
    return it->second.view;
  }
  const auto info = pictures_.FindPicture(name);
  if (!info) {
    ReportUnknown(name);
    return {};
  }
  const RasterPlan plan = Plan(name, *info, mask ? ArtSize{size.level, 0, 0} : size);
  if (deferring_ && !mask) {
    if (deferredKeys_.insert(key).second) deferred_.push_back(plan);
    return {};
  }
  if (!mask) {
    if (DrawInPlace(plan)) return art_[key].view;
  }
  TextureView view = Store(key, name, Rasterize(pictures_, plan), mask, cutoff);
  if (view && plan.width > 0) view.fitted = art_[key].view.fitted = true;
  return view;
}

bool TextureCache::DrawInPlace(const RasterPlan& plan) {
  SDL_Texture* t = nullptr;
  uint8_t* pixels = nullptr;
  int w = 0, h = 0;
  if (!LockTarget(plan, &t, &pixels, &w, &h)) return false;
  const bool drawn = RasterizeInto(pictures_, plan, pixels, w, h);
  const UploadReady ready = drawn ? ConvertPixels(pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) : UploadReady{};
  SDL_UnlockTexture(t);
  if (!drawn) {
    SDL_DestroyTexture(t);
    return false;
  }
  return KeepTexture(plan, {t, w, h, ready.opaque, ready.solid, ready.r, ready.g, ready.b});
}

int TextureCache::MakeDeferred() {
  std::vector<RasterPlan> plans = std::move(deferred_);
  deferred_.clear();
  deferredKeys_.clear();
  // What is due to go goes before new pictures are made beside it: what this frame did not ask
  // for when it shows another scene, what has gone unseen for the unseen time otherwise.
  const bool anotherScene = std::exchange(dropBeforeMaking_, false);
  const bool sideBySide = plans.size() >= 2 && pictures_.RasterizesOnAnyThread();
  // Drawn into their textures, the pictures made may take over the textures of those dropped
  // for them that have their sizes: a new texture's memory is cleared page by page here, on
  // the frame's thread, before any picture can be drawn into it (some 3 ms for one filling a
  // 1080 x 1920 frame), while a texture taken over is drawn over as it is.
  // The other pictures dropped go once those taking over textures have been handed out.
  Lending lending;
  const bool lend = sideBySide && pixelsInMemory_;
  if (lend) {
    for (const RasterPlan& plan : plans) {
      int w = 0, h = 0;
      if (TargetSize(plan, &w, &h)) lending.targets.push_back({w, h, TargetFormat(plan)});
    }
  }
  // A big picture this frame did not ask for (a level's background under the reward screen's
  // backdrop) goes too: new pictures are not made beside it for the moment it might come back.
  if (!plans.empty() && unseenSeconds_ > 0) {
    DropSeenBefore(anotherScene ? now_ : now_ - unseenSeconds_ + 1e-6, lend ? &lending : nullptr, now_);
  }
  int made = 0;
  if (!sideBySide) {
    for (const RasterPlan& plan : plans) made += AdoptArt(plan, Rasterize(pictures_, plan));
    return made;
  }
  // The biggest first; a few threads take the next plan as they are free, and each raster is
  // uploaded here as soon as it is ready (in whatever order they come).
  std::stable_sort(plans.begin(), plans.end(), [this](const RasterPlan& a, const RasterPlan& b) {
    const auto area = [this](const RasterPlan& p) {
      const auto info = pictures_.FindPicture(p.name);
      return info ? info->sizePixels.x * info->sizePixels.y * p.scale * p.scale : 0.0f;
    };
    return area(a) > area(b);
  });
  struct Made {
    std::shared_ptr<Texture2D> raster;
    UploadReady ready;
  };
  std::vector<Made> results(plans.size());
  std::vector<std::size_t> bytes(plans.size());
  // Where textures are pixels in memory, a picture is drawn straight into its texture's pixels,
  // locked here: no raster of its own is held beside it, and its texture is there from the
  // start, so it does not count against the budget (a picture as big as the frame would make
  // every other wait); at most kPicturesAtOnce draw at once, each with its small scratch.
  struct Target {
    SDL_Texture* texture = nullptr;
    uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    bool drawn = false;
  };
  std::vector<Target> targets(plans.size());
  // Rasters not uploaded yet hold at most this many bytes together (or one raster, if bigger),
  // so making pictures side by side does not pile them up; the budget is known once the first
  // plan has its target.
  std::size_t budget = kDeferredBytes;
  std::size_t held = 0;
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::size_t> done;
  std::deque<std::size_t> ready;  // plans whose targets are there, to be handed out in turn
  bool allReady = false;
  const auto work = [&] {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] {
          return (!ready.empty() && (held == 0 || held + bytes[ready.front()] <= budget)) || (allReady && ready.empty());
        });
        if (ready.empty()) return;
        i = ready.front();
        ready.pop_front();
        held += bytes[i];
      }
      Made m;
      Target& target = targets[i];
      if (target.texture) {
        target.drawn = RasterizeInto(pictures_, plans[i], target.pixels, target.width, target.height);
        if (target.drawn) {
          m.ready = ConvertPixels(target.pixels, static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height));
        }
      } else {
        m = {Rasterize(pictures_, plans[i]), {}};
        if (m.raster) m.ready = ConvertForUpload(*m.raster);
      }
      {
        const std::lock_guard<std::mutex> hold(lock);
        results[i] = std::move(m);
        done.push_back(i);
      }
      changed.notify_all();
    }
  };
  // The threads start at once; each plan is handed out as soon as its target is locked, so it
  // is drawn while the targets of the others are made: first those taking over a dropped
  // picture's texture (no new memory), then, once the other dropped pictures are gone, the
  // rest; the biggest first either way.
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < std::min(kPicturesAtOnce, plans.size()); ++w) workers.emplace_back(work);
  const auto handOut = [&](std::size_t i) {
    Target& target = targets[i];
    LockTarget(plans[i], &target.texture, &target.pixels, &target.width, &target.height);
    const auto info = pictures_.FindPicture(plans[i].name);
    const std::size_t b = target.texture ? 0
                          : plans[i].width > 0 ? std::size_t{4} * static_cast<std::size_t>(plans[i].width) * static_cast<std::size_t>(plans[i].height)
                          : info ? static_cast<std::size_t>(info->sizePixels.x * plans[i].scale + 1) *
                                       static_cast<std::size_t>(info->sizePixels.y * plans[i].scale + 1) * 4
                                 : 0;
    {
      const std::lock_guard<std::mutex> hold(lock);
      bytes[i] = b;
      if (i == 0) budget = std::max(kDeferredBytes, b);
      ready.push_back(i);
    }
    changed.notify_all();
  };
  std::vector<bool> handed(plans.size(), false);
  for (std::size_t i = 0; i < plans.size() && !spares_.empty(); ++i) {
    int w = 0, h = 0;
    if (TargetSize(plans[i], &w, &h) && FindSpare(w, h, TargetFormat(plans[i])) != spares_.end()) {
      handOut(i);
      handed[i] = true;
    }
  }
  for (SDL_Texture* t : lending.doomed) SDL_DestroyTexture(t);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    if (!handed[i]) handOut(i);
  }
  {
    const std::lock_guard<std::mutex> hold(lock);
    allReady = true;
  }
  changed.notify_all();
  for (SDL_Texture* t : spares_) SDL_DestroyTexture(t);  // none was of a size still wanted
  spares_.clear();
  for (std::size_t adopted = 0; adopted < plans.size(); ++adopted) {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return !done.empty(); });
    const std::size_t i = done.front();
    done.pop_front();
    Made m = std::move(results[i]);
    hold.unlock();
    if (Target& target = targets[i]; target.texture) {
      SDL_UnlockTexture(target.texture);
      if (target.drawn) {
        made += KeepTexture(plans[i], {target.texture, target.width, target.height, m.ready.opaque, m.ready.solid, m.ready.r,
                                       m.ready.g, m.ready.b});
      } else {
        SDL_DestroyTexture(target.texture);  // the source could not draw into it after all
        made += AdoptArt(plans[i], Rasterize(pictures_, plans[i]));
      }
      target.texture = nullptr;
    } else {
      made += AdoptArt(plans[i], std::move(m.raster), m.ready);
    }
    m.raster.reset();
    hold.lock();
    held -= bytes[i];
    hold.unlock();
    changed.notify_all();
  }
  for (std::thread& t : workers) t.join();
  return made;
}

TextureView TextureCache::Store(const std::string& key, std::string_view name, std::shared_ptr<Texture2D> tex, bool mask,
                                float cutoff) {
  const std::size_t need = tex ? static_cast<std::size_t>(std::max(0, tex->width)) * static_cast<std::size_t>(std::max(0, tex->height)) * 4 : 0;
  if (need > 0 && tex->rgba.size() < need) {
    Log::Error("picture '" + std::string(name) + "' came without its pixels: skipped");
    tex = nullptr;
  }
  if (tex && mask) {
    // The source may keep the pixels it hands out (a decoded picture): cut a copy then.
    if (tex.use_count() > 1) tex = std::make_shared<Texture2D>(*tex);
    ToMask(tex->rgba, cutoff);
  }
  ArtEntry& e = art_[key];
  Destroy(e.view);
  e.view = tex && need > 0 ? Upload(tex->width, tex->height, tex->rgba.data(), key.c_str()) : TextureView{};
  e.scaleKey = scaleKey_;
  Seen(key, e);
  return e.view;
}

TextureView TextureCache::Runtime(const std::shared_ptr<Texture2D>& tex, bool mask, float cutoff) {
  char key[64];
  std::snprintf(key, sizeof key, "%p#%d", static_cast<const void*>(tex.get()), mask ? CutoffKey(cutoff) : -1);
  RuntimeEntry& e = runtime_[key];
  // The same address may now hold a new texture: compare the owner, not only the version.
  const bool same = !e.source.owner_before(tex) && !tex.owner_before(e.source) && !e.source.expired();
  if (same && e.version == tex->version && e.view) return e.view;
  Destroy(e.view);
  e.source = tex;
  e.version = tex->version;
  const std::size_t need = static_cast<std::size_t>(std::max(0, tex->width)) * static_cast<std::size_t>(std::max(0, tex->height)) * 4;
  if (need == 0 || tex->rgba.size() < need) return {};  // a texture without its pixels draws nothing
  if (mask) {
    std::vector<uint8_t> copy(tex->rgba.begin(), tex->rgba.begin() + static_cast<std::ptrdiff_t>(need));
    ToMask(copy, cutoff);
    e.view = Upload(tex->width, tex->height, copy.data(), "run-time mask");
  } else {
    e.view = Upload(tex->width, tex->height, tex->rgba.data(), "run-time texture");
  }
  return e.view;
}

TextureView TextureCache::ForSprite(const Sprite& sprite, float detail) {
  if (!sprite) return {};
  const SpriteData* d = sprite.data();
  if (d->texture) return Runtime(d->texture, false, 0);
  return Art(d->name, false, 0, {LevelFor(detail), 0, 0});
}

TextureView TextureCache::ForSprite(const Sprite& sprite, float detailX, float detailY, float drawnWidth, float drawnHeight) {
  if (!sprite) return {};
  const SpriteData* d = sprite.data();
  if (d->texture) return Runtime(d->texture, false, 0);
  const auto info = pictures_.FindPicture(d->name);
  if (!info) return Art(d->name, false, 0, {});  // reported there
  return Art(d->name, false, 0, SizeFor(*info, detailX, detailY, drawnWidth, drawnHeight));
}

TextureView TextureCache::ForCover(const SpriteDrawn& cover, const std::vector<SpriteDrawn>& hidden) {
  const auto keyOf = [this](const SpriteDrawn& s, RasterPlan* plan) -> std::string {
    if (!s.sprite || !*s.sprite || s.sprite->data()->texture) return {};
    const std::string& name = s.sprite->data()->name;
    const auto info = pictures_.FindPicture(name);
    if (!info) return {};
    const ArtSize size = SizeFor(*info, s.detailX, s.detailY, s.drawnWidth, s.drawnHeight);
    if (plan) *plan = Plan(name, *info, size);
    return ArtKey(name, false, 0, size);
  };
  RasterPlan plan;
  const std::string key = keyOf(cover, &plan);
  const auto made = art_.find(key);
  if (key.empty() || !plan || (made != art_.end() && made->second.scaleKey == scaleKey_)) {
    return cover.sprite ? ForSprite(*cover.sprite, cover.detailX, cover.detailY, cover.drawnWidth, cover.drawnHeight) : TextureView{};
  }
  int width = 0, height = 0;
  const bool sized = TargetSize(plan, &width, &height);
  const uint32_t format = TargetFormat(plan);
  std::vector<SDL_Texture*> lent;
  for (const SpriteDrawn& s : hidden) {
    const std::string k = keyOf(s, nullptr);
    const auto it = k.empty() || k == key ? art_.end() : art_.find(k);
    if (it == art_.end() || holds_.contains(k) || heldForScene_.contains(k)) continue;
    TextureView& view = it->second.view;
    droppedBytes_ += std::size_t{4} * static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
    Uint32 f = 0;
    int access = 0;
    if (sized && spares_.empty() && view.texture && view.width == width && view.height == height &&
        SDL_QueryTexture(view.texture, &f, &access, nullptr, nullptr) == 0 && access == SDL_TEXTUREACCESS_STREAMING &&
        TakesOver(f, format)) {
      spares_.push_back(std::exchange(view.texture, nullptr));
      lent.push_back(spares_.back());
    }
    Destroy(view);
    art_.erase(it);
  }
  const TextureView view = ForSprite(*cover.sprite, cover.detailX, cover.detailY, cover.drawnWidth, cover.drawnHeight);
  // One not taken over after all (the cover was not drawn into a texture of its own) goes.
  for (SDL_Texture* t : lent) {
    if (const auto it = std::find(spares_.begin(), spares_.end(), t); it != spares_.end()) {
      SDL_DestroyTexture(t);
      spares_.erase(it);
    }
  }
  return view;
}

TextureView TextureCache::MaskForSprite(const Sprite& sprite, float cutoff, float detail) {
  if (!sprite) return {};
  const SpriteData* d = sprite.data();
  if (d->texture) return Runtime(d->texture, true, cutoff);
  return Art(d->name, true, cutoff, {LevelFor(detail), 0, 0});
}

TextureView TextureCache::SoftDot() {
  if (dot_) return dot_;
  constexpr int kSize = 64;
  std::vector<uint8_t> px(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      // A solid core with a soft rim, so small drops read as round blobs.
      const float a = std::clamp((1.0f - r) / 0.35f, 0.0f, 1.0f);
      uint8_t* p = &px[static_cast<std::size_t>(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * a * (3 - 2 * a) * 255.0f));
    }
  }
  dot_ = Upload(kSize, kSize, px.data(), "particle dot");
  return dot_;
}

bool TextureCache::PrepareArt(std::string_view name) {
  if (!IsArt(name)) {
    ReportUnknown(name);
    return false;
  }
  return static_cast<bool>(Art(name, false, 0, {}));
}

void TextureCache::ReleaseArtExcept(const std::set<std::string, std::less<>>& keep) {
  for (auto it = art_.begin(); it != art_.end();) {
    const std::string_view key = it->first;
    const std::string_view name = key.substr(0, key.find(kKeySeparator));
    if (keep.contains(name) && it->second.usedIn == period_) {
      ++it;
    } else {
      Destroy(it->second.view);
      it = art_.erase(it);
    }
  }
  ++period_;
}

void TextureCache::HoldArt(std::string_view name, const ArtSize& size) {
  const std::string key = ArtKey(name, false, 0, size);
  Hold& hold = holds_[key];
  hold.until = std::max(hold.until, now_ + kHoldSeconds);
  hold.askedIn = framesEnded_;
  // Asked between frames (by a script): the last frame drawn looked it over at now_.
  const auto it = art_.find(key);
  hold.shownWhenAsked = it != art_.end() && it->second.seenAt >= now_;
}

void TextureCache::EndPanelHolds() {
  std::erase_if(holds_, [this](const auto& hold) { return hold.second.askedIn < framesEnded_; });
}

void TextureCache::HoldForNextScene(std::string_view name) { heldForScene_.insert(ArtKey(name, false, 0, {})); }

std::size_t TextureCache::DropUnseen() {
  if (std::exchange(sceneShown_, false)) heldForScene_.clear();
  // A microsecond's slack: a clock stepped by 1/60 s comes to 1.4999999 after 90 frames.
  if (unseenSeconds_ > 0) DropSeenBefore(now_ - unseenSeconds_ + 1e-6);
  ++framesEnded_;
  return std::exchange(droppedBytes_, 0);
}

void TextureCache::DropSeenBefore(double time, Lending* lending, double bigTime) {
  std::erase_if(holds_, [this](const auto& hold) { return hold.second.until <= now_ + 1e-6; });
  for (auto it = art_.begin(); it != art_.end();) {
    TextureView& view = it->second.view;
    const double scale = static_cast<double>(scale_);
    const bool big = static_cast<double>(view.width) * view.height >= static_cast<double>(kBigPixels) * scale * scale;
    if (it->second.seenAt >= (big ? std::max(time, bigTime) : time) || holds_.contains(it->first) ||
        heldForScene_.contains(it->first)) {
      ++it;
      continue;
    }
    droppedBytes_ += std::size_t{4} * static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
    if (lending && view.texture) {
      Uint32 format = 0;
      int access = 0;
      const bool streaming = SDL_QueryTexture(view.texture, &format, &access, nullptr, nullptr) == 0 && access == SDL_TEXTUREACCESS_STREAMING;
      const auto target = std::find_if(lending->targets.begin(), lending->targets.end(), [&](const Lending::Target& t) {
        return t.width == view.width && t.height == view.height && TakesOver(format, t.format);
      });
      if (streaming && target != lending->targets.end()) {
        lending->targets.erase(target);
        spares_.push_back(std::exchange(view.texture, nullptr));
      } else {
        lending->doomed.push_back(std::exchange(view.texture, nullptr));
      }
    }
    Destroy(view);
    it = art_.erase(it);
  }
}

std::size_t TextureCache::artBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, entry] : art_) bytes += std::size_t{4} * entry.view.width * entry.view.height;
  return bytes;
}

void TextureCache::PurgeExpired() {
  for (auto it = runtime_.begin(); it != runtime_.end();) {
    if (it->second.source.expired()) {
      Destroy(it->second.view);
      it = runtime_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fp::sdl
