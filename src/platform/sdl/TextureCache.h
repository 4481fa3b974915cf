#pragma once
// TextureCache: the GPU (or software renderer) textures of the pictures being drawn.
//
//   Named pictures are rasterized by the asset source at the display scale (output pixels per
//   reference pixel) and cached by name; a new scale re-rasterizes them on next use.
//   A picture drawn much smaller or larger than its own size also gets a raster of a power of
//   two of that (1/8 .. 4 times), so it stays crisp when enlarged and cheap when shrunk; the
//   `detail` of a request is drawn size / size at the display scale. A big picture stretched
//   out of its shape, whose power-of-two raster would hold over twice the pixels drawn (the
//   reward screen's square backdrop over the whole portrait screen), is made at exactly the
//   size it is drawn instead, when the source can make it so (`fitted`).
//   Run-time textures (Sprite data()->texture) are uploaded on first use and again whenever
//   their `version` changes; they are dropped once the texture itself is gone.
//   Mask variants hold the opaque part of a picture (alpha cut at the mask's cutoff, white).
//   Unknown picture names are logged once and give no texture (drawn as nothing).
//
//   Pictures no frame draws are dropped over time, by the frame clock (the engine's real time,
//   given by SetFrameTime before each frame is looked over): a picture is seen whenever a frame
//   asks for it, shown or not (a frame left as it was still asks for all it shows), and when
//   it is made. DropUnseen, at each frame's end, drops those not seen for `unseenSeconds`
//   (kUnseenSeconds, a second and a half: the splash's pictures are gone before the play
//   screen's are made, the menu's soon after it slid away, the level's under its reward
//   screen; a picture that comes and goes within a moment stays). A frame that makes pictures
//   drops first what is due, so new pictures are not made beside old ones: all it does not
//   show when it is the first frame of another scene or one wholly covered by a picture over
//   what came before (DropUnaskedBeforeMaking: the spin wheel panel's pictures are not made
//   beside the level's, gone under the reward screen's backdrop a moment before), and a big
//   picture it does not show (kBigPixels: half a portrait screen or more) however short a
//   while it has gone unseen. Held: a panel's pictures asked for ahead (HoldArt), for
//   kHoldSeconds from the request or from being made, whichever is later, whether they show
//   meanwhile or not (a panel opens a second or a few after it asks), but not past the first
//   frame of another scene (EndPanelHolds), nor past the first frame that draws one the frames
//   did not show when it was asked (its panel has opened: from then on it goes as any picture
//   does, the level's press column 1.5 s after it slid away rather than some 6 s later); and
//   what a scene loading in the background made ahead, until a frame of another scene is
//   drawn. A dropped picture is made again, as on its first draw, when a frame asks for it.
//   Pictures made side by side take over the textures of those dropped for them that have
//   their sizes (drawn over whole), as does a picture made on the frame it covers whole, of
//   those it hides (ForCover: the reward screen's backdrop is made in the room of the level's
//   background, not beside it).
//   Clock seconds rather than frames: a window draws 60 frames a second while things move and
//   a few at rest, and a hidden one none (nothing ages then).
//   An unload (ReleaseArtExcept) also drops at once what the scenes left no longer name.
//
//   Where SDL's software renderer draws straight into a window whose surface has no alpha
//   (XRGB8888, SetFrameFormat), it stretches a copy of an ARGB8888 texture onto it through a
//   temporary surface the size of the copy, made and freed on every draw: the scrolled pieces
//   of a picture made at the size it is drawn are a pixel off their raster's, so the reward
//   screen's backdrop took two of 4 MB each frame. Such a picture, when it is opaque, is made in
//   the window's format (the same bytes: its alpha, all 255, is then the unused byte), which
//   SDL stretches straight onto the window, with the same pixels. SDL draws it the same as its
//   ARGB8888 texture only as a plain copy at full alpha (axis-aligned, unflipped, any tint):
//   before any other draw of it (faded, turned, flipped, a fan) InTextureFormat turns it back
//   into ARGB8888 for good. A picture made into a dropped texture of that format (one of the
//   screen's size, taken over) keeps it the same way when it is opaque.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Sprite.h"

namespace fp {
class AssetSource;
struct PictureInfo;
}  // namespace fp

struct SDL_Renderer;
struct SDL_Texture;

namespace fp::sdl {

struct TextureView {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false;  // every pixel fully opaque: may be copied without blending
  // Every pixel the same opaque colour (a plain white square, say): a fill of that colour
  // draws the same as the stretched picture, and the software renderer fills far faster.
  bool solid = false;
  uint8_t solidR = 0, solidG = 0, solidB = 0;
  // Made at the size it is drawn: drawn onto whole pixels, its pieces meeting without a seam.
  bool fitted = false;
  // Names these pixels: no other texture, nor this one with other pixels, ever has the same
  // serial while the program runs (the cache's textures never change once made). 0: unknown.
  uint64_t serial = 0;
  // In the pixel format of the surface frames are drawn onto, not the textures' own (see
  // TextureCache::SetFrameFormat): drawn the same only as a plain copy at full alpha.
  bool inFrameFormat = false;
  explicit operator bool() const { return texture != nullptr; }
};

class TextureCache {
 public:
  // `pictures` must outlive the cache.
  TextureCache(SDL_Renderer* renderer, const AssetSource& pictures);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Output pixels per reference pixel; rounded to hundredths so window drags reuse textures.
  void SetScale(float scale);
  float scale() const { return scale_; }

  // The picture of a sprite (named picture or run-time texture); empty if there is none.
  TextureView ForSprite(const Sprite& sprite, float detail = 1);
  // The same drawn `detailX` x `detailY` times its size at the display scale along its axes,
  // the picture (once over) covering `drawnWidth` x `drawnHeight` output pixels.
  TextureView ForSprite(const Sprite& sprite, float detailX, float detailY, float drawnWidth, float drawnHeight);
  // A sprite drawn at a size, as the second ForSprite takes it.
  struct SpriteDrawn {
    const Sprite* sprite = nullptr;
    float detailX = 1, detailY = 1, drawnWidth = 0, drawnHeight = 0;
  };
  // The picture of a sprite about to cover the whole frame, as ForSprite gives it. When it has
  // to be made now, the kept pictures of `hidden` (drawn below it, so hidden by it whole) that
  // are not held go first, and it takes over the texture of one of its size and format: the
  // frame has no use for them, and made beside them it would hold its own bytes on top (a
  // screen-sized cover opening over a level: 8 MB at 1080 x 1920). They are made again if they
  // show again.
  TextureView ForCover(const SpriteDrawn& cover, const std::vector<SpriteDrawn>& hidden);
  // The mask picture of a sprite: white, alpha 1 where the sprite is opaque beyond `cutoff`.
  TextureView MaskForSprite(const Sprite& sprite, float cutoff, float detail = 1);
  // The raster level for a detail: 2^level times the display scale, level -3 .. 2.
  static int LevelFor(float detail);
  // The raster a named picture drawn `detailX` x `detailY` times its size at the display scale
  // asks for: the level of the larger detail, or exactly the pixels drawn (width, height) for
  // a big stretched picture (see above). Unknown names: level 0.
  struct ArtSize {
    int level = 0;
    int width = 0, height = 0;  // 0: at the level
    bool operator==(const ArtSize&) const = default;
  };
  ArtSize SizeFor(std::string_view name, float detailX, float detailY, float drawnWidth, float drawnHeight) const;
  // A picture stretched to a size is made so when it holds at least this many pixels at its
  // level and the level holds over twice the pixels drawn.
  static constexpr long kFittedFromPixels = 1L << 20;
  // A soft round dot for particles without a sprite.
  TextureView SoftDot();

  // Rasterizes and uploads a named picture now, at its own size; false for unknown names
  // (logged once). Drawing does this on first use, so this only makes a picture ahead.
  bool PrepareArt(std::string_view name);
  // A raster to make elsewhere (another thread): a named picture at a raster level, at the
  // scale drawing would ask for now. Empty when it has that raster already or is unknown.
  struct RasterPlan {
    std::string name;
    int level = 0;
    float scale = 0;   // to hand to the source's RasterizePicture
    int scaleKey = 0;  // the display scale it was planned at
    int width = 0, height = 0;  // stretched to exactly this size (0: at `scale`)
    explicit operator bool() const { return scale > 0; }
  };
  RasterPlan PlanArt(std::string_view name, int level) const { return PlanArt(name, ArtSize{level, 0, 0}); }
  RasterPlan PlanArt(std::string_view name, const ArtSize& size) const;
  // The source's raster of a plan (at its scale, or stretched to its size); drawn into the
  // caller's bytes (of the plan's size) by the second, false if the source cannot.
  static std::shared_ptr<Texture2D> Rasterize(const AssetSource& source, const RasterPlan& plan);
  static bool RasterizeInto(const AssetSource& source, const RasterPlan& plan, uint8_t* rgba, int width, int height);
  // A raster turned into the texture's pixel order where it was made, with what upload would
  // have found out about it; not converted when it is short of pixels.
  struct UploadReady {
    bool converted = false;
    bool opaque = false, solid = false;
    uint8_t r = 0, g = 0, b = 0;  // of a solid one
  };
  static UploadReady ConvertForUpload(Texture2D& raster);
  // The same for `n` RGBA pixels at `p`, converted in place.
  static UploadReady ConvertPixels(uint8_t* p, std::size_t n);
  // Uploads a raster made by plan as the picture's at that level; false (nothing kept) if the
  // display scale changed since, it was drawn meanwhile, or the raster is short of pixels.
  bool AdoptArt(const RasterPlan& plan, std::shared_ptr<Texture2D> raster, const UploadReady& ready);
  bool AdoptArt(const RasterPlan& plan, std::shared_ptr<Texture2D> raster) { return AdoptArt(plan, std::move(raster), UploadReady{}); }
  // Where textures are pixels in memory (the software renderer) and the source can draw into
  // them: a new texture for the plan's raster, locked, so the raster is drawn straight into its
  // pixels (on any thread, while nothing else touches it) instead of into a copy of its own.
  // Empty otherwise.
  struct LockedArt {
    SDL_Texture* texture = nullptr;
    uint8_t* pixels = nullptr;  // width * height RGBA texels, rows without padding
    int width = 0, height = 0;
    explicit operator bool() const { return texture != nullptr; }
  };
  LockedArt LockArt(const RasterPlan& plan);
  // Unlocks it and keeps it as the picture's at the plan's level if it was `drawn` (converted
  // by ConvertPixels, which gave `ready`) and is still wanted as AdoptArt would keep it;
  // destroys it otherwise. Either way `art` is empty afterwards.
  bool AdoptLocked(const RasterPlan& plan, LockedArt& art, bool drawn, const UploadReady& ready);
  // Destroys a locked texture that will not be adopted.
  static void DropLocked(LockedArt& art);
  // While misses are deferred, a named picture (not a mask) asked for without a raster is not
  // made: the caller gets nothing and the picture is noted. MakeDeferred makes the noted ones,
  // several at once on other threads when the source allows (uploaded here), and says how many
  // it made. A renderer defers while it looks a frame over, so the pictures a frame needs
  // first are made side by side rather than one after another as it draws.
  void DeferMisses(bool defer) { deferring_ = defer; }
  // Whether pictures were noted and wait for MakeDeferred.
  bool HasDeferred() const { return !deferred_.empty(); }
  int MakeDeferred();
  // At most this many pictures are made at once by MakeDeferred.
  static constexpr std::size_t kPicturesAtOnce = 4;
  // Bytes of rasters MakeDeferred holds at once before they are uploaded (or one bigger one).
  static constexpr std::size_t kDeferredBytes = std::size_t{8} << 20;
  // A picture of at least this many reference pixels (at the display scale: half a portrait
  // screen) that a frame did not ask for is dropped by it before it makes pictures, however
  // short a while it has gone unseen (see above).
  static constexpr long kBigPixels = 1L << 20;
  bool IsArt(std::string_view name) const;
  // Whether the named picture has a raster of any size.
  bool HasArt(std::string_view name) const;
  // Drops art textures whose names are not listed, and those neither drawn nor made since the
  // previous release (a picture a scene may show but did not is made again if it shows).
  void ReleaseArtExcept(const std::set<std::string, std::less<>>& keep);
  // The frame clock (seconds) of the frame about to be looked over: what it asks for, and what
  // is made until the next call, is seen then.
  void SetFrameTime(double seconds) { now_ = seconds; }
  // Seconds a picture stays after it was last seen; 0 keeps every picture until an unload.
  void SetUnseenSeconds(double seconds) { unseenSeconds_ = seconds; }
  static constexpr double kUnseenSeconds = 1.5;
  // Keeps the named picture at a raster size for kHoldSeconds of the frame clock from now
  // (and from when it is made, if it is made later) though no frame draws it. Not shown by the
  // last frame drawn, it is held only until a frame draws it (its panel has opened).
  void HoldArt(std::string_view name, const ArtSize& size);
  static constexpr double kHoldSeconds = 10;
  // Ends the holds asked for before the last frame's end (DropUnseen): called on the first
  // frame of another scene, whose panels they were not (a panel's pictures asked for since, by
  // the new scene's scripts, stay held). They then go as any picture not drawn.
  void EndPanelHolds();
  // Keeps the named picture at its own size, though no frame draws it, until a frame of
  // another scene than the one drawn now has been drawn (DropUnseenBeforeMaking): a scene
  // loading in the background waits behind a loading screen for seconds.
  void HoldForNextScene(std::string_view name);
  // Drops the art textures not seen for the unseen time, except those held; the bytes dropped
  // by it and by the drop before making since the last call.
  std::size_t DropUnseen();
  // MakeDeferred, when it has pictures to make, first drops what DropUnseen would drop at the
  // frame's end (pictures are not made beside those about to go). After this call, the next
  // MakeDeferred drops instead all the frame being looked over did not ask for (and is not
  // held): a frame showing another scene than the last frame did makes its pictures without
  // the old scene's.
  // The end of that frame (DropUnseen) lets go of what HoldForNextScene held.
  void DropUnseenBeforeMaking() { dropBeforeMaking_ = sceneShown_ = true; }
  // The same for a frame wholly covered by a picture drawn over what came before it (the
  // reward screen's backdrop over the level): the next MakeDeferred drops all the frame did not
  // ask for (and is not held), without letting go of what HoldForNextScene holds.
  void DropUnaskedBeforeMaking() { dropBeforeMaking_ = true; }
  // Drops uploads of run-time textures that no longer exist.
  void PurgeExpired();
  // The pixel format of the surface frames are drawn straight onto (the software renderer's
  // window), or 0 for the textures' own. An opaque picture made at the size it is drawn is made
  // in it when it is XRGB8888 (see above); pictures made before keep theirs.
  void SetFrameFormat(uint32_t format) { frameFormat_ = format; }
  uint32_t frameFormat() const { return frameFormat_; }
  // The picture of `view` (an art texture in the frame's format) in the textures' own format
  // from now on, for a draw SDL makes differently from a texture without alpha; `view` itself
  // when it is in that format already or is not a picture kept here.
  TextureView InTextureFormat(const TextureView& view);
  // Logs a missing picture or sound name, once per name.
  void ReportUnknown(std::string_view name);

  std::size_t artCount() const { return art_.size(); }
  // Bytes of the kept art textures' texels.
  std::size_t artBytes() const;
  uint64_t uploadCount() const { return uploads_; }

 private:
  bool deferring_ = false;
  std::vector<RasterPlan> deferred_;
  std::set<std::string, std::less<>> deferredKeys_;

  struct ArtEntry {
    TextureView view;
    int scaleKey = 0;
    uint64_t usedIn = 0;  // the last release period it was drawn or made in
    double seenAt = 0;    // the frame clock when a frame last asked for it, or it was made
  };
  // Marks an entry drawn or made now.
  void Seen(const std::string& key, ArtEntry& e);
  // What pictures about to be made may take over of those dropped for them.
  struct Lending {
    struct Target {
      int width = 0, height = 0;
      uint32_t format = 0;
    };
    std::vector<Target> targets;       // the textures they are drawn into
    std::vector<SDL_Texture*> doomed;  // the dropped pictures' other textures, still to destroy
  };
  // Drops the entries last seen before `time` (the frame clock) that are not held, and big
  // ones (kBigPixels) last seen before `bigTime`. With `lending`, the streaming texture of one
  // dropped that is like a target listed is kept in spares_ instead (the target struck off the
  // list), for LockTarget to take over, and the others are left in `doomed` for the caller to
  // destroy.
  void DropSeenBefore(double time, Lending* lending = nullptr, double bigTime = 0);
  struct RuntimeEntry {
    std::weak_ptr<Texture2D> source;
    uint64_t version = 0;
    TextureView view;
  };
  TextureView Art(std::string_view name, bool mask, float cutoff, const ArtSize& size);
  static std::string ArtKey(std::string_view name, bool mask, float cutoff, const ArtSize& size);
  static std::string ArtKey(const RasterPlan& plan) { return ArtKey(plan.name, false, 0, {plan.level, plan.width, plan.height}); }
  ArtSize SizeFor(const PictureInfo& info, float detailX, float detailY, float drawnWidth, float drawnHeight) const;
  RasterPlan Plan(std::string_view name, const PictureInfo& info, const ArtSize& size) const;
  float RasterScale(const PictureInfo& info, int level) const;
  // Keeps `tex` (checked, cut to a mask if asked, uploaded) as the raster under `key`.
  TextureView Store(const std::string& key, std::string_view name, std::shared_ptr<Texture2D> tex, bool mask, float cutoff);
  TextureView Runtime(const std::shared_ptr<Texture2D>& tex, bool mask, float cutoff);
  // Keeps a texture made by plan as the picture's at that level.
  bool KeepTexture(const RasterPlan& plan, TextureView view);
  // Where textures are pixels in memory and the source can draw into them: a streaming texture
  // for the plan's raster (a spare of its size, or a new one), locked, with its pixels (rows
  // without padding).
  bool LockTarget(const RasterPlan& plan, SDL_Texture** texture, uint8_t** pixels, int* width, int* height);
  // The size and format of the texture a plan's raster is drawn into (false: the source cannot
  // tell its size), and a spare like it.
  bool TargetSize(const RasterPlan& plan, int* width, int* height) const;
  uint32_t TargetFormat(const RasterPlan& plan) const;
  std::vector<SDL_Texture*>::iterator FindSpare(int width, int height, uint32_t format);
  // Whether a texture in format `have` may be taken over for a picture wanting `want`.
  bool TakesOver(uint32_t have, uint32_t want) const;
  // Makes the plan's raster straight into its texture's pixels and keeps it; false (nothing
  // kept) where textures are not pixels in memory or the source cannot draw into them.
  bool DrawInPlace(const RasterPlan& plan);
  TextureView Upload(int width, int height, const uint8_t* rgba, const char* what);
  void Destroy(TextureView& view);
  float ScaleFor(float width, float height) const;

  SDL_Renderer* renderer_;
  const AssetSource& pictures_;
  float scale_ = 1;
  int scaleKey_ = 100;
  int maxTextureWidth_ = 0, maxTextureHeight_ = 0;
  bool pixelsInMemory_ = false;  // the software renderer: a texture is a surface in memory
  uint32_t frameFormat_ = 0;      // of the surface frames are drawn onto; 0: the textures' own
  std::map<std::string, ArtEntry, std::less<>> art_;  // key: name, then "#level", "#mask cutoff"
  std::map<std::string, RuntimeEntry, std::less<>> runtime_;  // key: address + mask flag
  std::set<std::string, std::less<>> unknown_;
  TextureView dot_;
  uint64_t uploads_ = 0;
  uint64_t period_ = 0;  // counts the releases
  double now_ = 0;       // the frame clock
  double unseenSeconds_ = kUnseenSeconds;
  struct Hold {
    double until = 0;     // the frame clock it is held until
    uint64_t askedIn = 0;  // framesEnded_ when it was last asked for
    bool shownWhenAsked = false;  // the last frame drawn then asked for it
  };
  std::map<std::string, Hold, std::less<>> holds_;  // art key -> its hold
  uint64_t framesEnded_ = 0;  // DropUnseen calls
  std::set<std::string, std::less<>> heldForScene_;  // art keys
  // Textures of pictures dropped by MakeDeferred for the pictures it makes, of their sizes.
  std::vector<SDL_Texture*> spares_;
  bool dropBeforeMaking_ = false;
  bool sceneShown_ = false;  // this frame shows another scene than the last one drawn
  std::size_t droppedBytes_ = 0;  // since DropUnseen last returned
};

}  // namespace fp::sdl
