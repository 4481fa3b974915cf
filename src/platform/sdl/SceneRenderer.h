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
//
// DrawChanges draws only what changed since the frame drawn last. It first walks the same
// path without drawing and notes every quad it would draw (a hash of its texture, placement,
// region and tint, and its bounds; a mask group is one note with its box, a particle one of
// its own). Notes that appear or vanish mark their bounds (old and new) as changed, and so do
// notes drawn in another order than before (not those whose neighbour changed: their own
// pixels did not); only those areas (a few, merged where one costs less than two) are cleared
// and drawn again, each clipped, with every item that reaches into them. A note knows its
// texture by address and serial, so a picture made or made again at an old one's address marks
// its place too; texts rendered as the frame is drawn mark theirs once rendered, and are drawn
// then. A new frame size or raster scale redraws all, and so does a frame making pictures
// whose areas hold most of it.
// Any frame drawn in parts has the pixels of the same frame drawn whole: a stretched copy an
// area cuts is stretched whole before it is cut (QuadPainter::StretchCutCopiesWhole).
//
// Covered things are neither drawn nor have their pictures made: before a frame is looked
// over, its opaque covers are found (an axis-aligned, unmirrored picture at full alpha whose
// every texel is opaque: it is copied over whatever lies under it). A thing wholly under a
// cover drawn later (its bounds and bleed, within the area being drawn) is left out. The
// picture of a cover filling the frame is made first, to know it is opaque, when anything
// lies under it; a smaller cover counts once its picture is there. A frame with a cover filling
// it makes its new pictures without the pictures it does not show (they go first).
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <string>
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
class GameObject;
}  // namespace fp

namespace fp::sdl {

class TextureCache;
class TextCache;

// How much larger than at the display scale a picture is drawn along each axis, and the output
// pixels it covers once over.
struct Drawn {
  float x = 1, y = 1;
  float width = 0, height = 0;
  float detail() const { return x > y ? x : y; }
};

class SceneRenderer {
 public:
  struct Stats {
    int sprites = 0;
    int maskedSprites = 0;
    int maskGroups = 0;
    int particles = 0;
    int images = 0;
    int texts = 0;
    int covered = 0;  // things left out for lying under a cover (per area drawn)
    int maskGroupsLater = 0;  // mask groups left to a later area that draws them whole again
    uint64_t drawCalls = 0;
  };

  SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts);

  // Draws onto `frame` (null: the renderer's default target), `width` x `height` pixels.
  void Draw(Engine& engine, SDL_Texture* frame, int width, int height);
  // Draws only the areas that changed since the last frame drawn onto `frame` (everything
  // when `everything`); `alsoRedraw` are areas drawn again too whenever anything is. False
  // when nothing changed: nothing is drawn and the frame keeps its pixels. With `holdDrift`,
  // a frame whose only change is a drift (the same quads, none moved by 2 reference pixels
  // since the previous frame nor by 16 since the frame shown, tints within 1/255 and 4/255) is
  // not drawn either. `redrawNow` are areas drawn again on this frame whatever else changed
  // (where something drawn over the scene came or went); the frame then looks as drawn whole.
  bool DrawChanges(Engine& engine, SDL_Texture* frame, int width, int height, bool everything,
                   const std::vector<SDL_Rect>& alsoRedraw = {}, bool holdDrift = false,
                   const std::vector<SDL_Rect>& redrawNow = {});
  // Whether the last DrawChanges that drew nothing held back a drift (not an unchanged frame).
  bool heldDrift() const { return heldDrift_; }
  // The areas the last DrawChanges drew (the whole frame for a full draw).
  const std::vector<SDL_Rect>& lastAreas() const { return areas_; }
  // The scale art is rasterized at (output pixels per reference pixel); 0 (the default)
  // follows the frame. The window holds the old scale while it is being resized.
  void SetArtScale(float scale) { artScale_ = scale; }
  const Stats& stats() const { return stats_; }
  const MaskCompositor& maskCompositor() const { return masks_; }
  // Whether covered things are left out (the default); off, every thing is drawn as it comes.
  void SetHideCovered(bool hide) { hideCovered_ = hide; }
  // Whether rotated copies drawn alike frame after frame are kept (the default; see QuadPainter).
  void KeepRotatedCopies(bool keep) { painter_.KeepRotatedCopies(keep); }
  // Whether big turning copies are drawn in bands (the default; see QuadPainter, TurnedCopy).
  void TurnInBands(bool bands) { painter_.TurnInBands(bands); }
  // The surface the renderer draws into while no target texture is set (see QuadPainter).
  void SetFrameSurface(SDL_Surface* surface) { painter_.SetSurface(surface); }
  const QuadPainter& painter() const { return painter_; }
  // Whether a mask group is left out of an area's drawing when a later area of the frame holds
  // its whole box (the default): that area is filled and drawn anew, the group with it, so
  // the group composited there first would be drawn over pixel for pixel.
  void SetLeaveGroupsToLaterAreas(bool leave) { leaveToLater_ = leave; }
  // Whether mask groups are composed in memory on the software renderer (the default; see
  // MaskCompositor); off, with the renderer's blend modes as on the others.
  void ComposeMasksInMemory(bool inMemory) { masks_.SetComposeInMemory(inMemory); }

  // A named picture and the raster drawing it would ask for: a level, or a size (a stretched
  // picture made at the size it is drawn).
  struct Picture {
    std::string name;
    int level = 0;
    int width = 0, height = 0;
  };
  // The pictures of the images and sprites on `root` (shown or not) and on the objects under it
  // that switching `root` on would show (those switched off below it are left out), as they are
  // placed now, at the scale of the last frame drawn (the plain pictures: a mask's cut is made
  // when it is first drawn).
  std::vector<Picture> PicturesUnder(const GameObject& root) const;

 private:
  // What one drawn thing looks like (hash) and where it lands (output pixels).
  struct Note {
    uint64_t hash = 0;
    Rect bounds;
    // A quad's look without its placement and tint, which follow: a drift changes only those.
    uint64_t shape = 0;
    bool quad = false;
    bool stretched = false;  // a copy the software renderer stretches (QuadPainter::ScaledCopy)
    Affine2D m;
    Rect local;
    Color color;
  };
  // What drawing an area again costs (see AddArea), with the frame's stretched copies.
  struct AreaCost {
    std::vector<SDL_Rect> stretched;
    long operator()(const SDL_Rect& r) const;
  };
  AreaCost Costs() const;
  bool Drifted() const;
  void Begin(Engine& engine, SDL_Texture* frame, int width, int height);
  void Collect();
  std::vector<SDL_Rect> Changed() const;
  // Has every mask group box an area meets drawn whole by one area, the rest of each area
  // around it, merged where one costs less than two.
  void Widen(std::vector<SDL_Rect>& areas) const;
  // `r` grown to hold whole every mask group box it meets.
  SDL_Rect Hold(SDL_Rect r) const;
  // Fills each area black and draws everything reaching into it, clipped to it.
  void DrawAreas(Engine& engine, const std::vector<SDL_Rect>& areas);
  void DrawItems();
  // The painter's calls, or their notes while collecting.
  void Quad(const TextureView& tex, const Affine2D& m, const Rect& local, const TexRegion& region, Color color);
  void Fan(const TextureView& tex, const Affine2D& m, const Rect& local, const std::vector<Vector2>& points, Color color);
  bool Visible(const Rect& bounds) const;
  // Notes the things able to cover what is under them and keeps the opaque ones.
  void FindCovers();
  // Whether a quad found while finding covers is one; keeps it as a candidate if so.
  void NoteCandidate(const Sprite& sprite, const Drawn& drawn, const Affine2D& m, const Rect& local,
                     const TexRegion& region, Color color);
  // Whether the thing being visited, within `bounds` (output pixels), is hidden by a cover
  // drawn after it (within the area being drawn); counts it when it is.
  bool Covered(const Rect& bounds);
  void NoteFocusRing(Engine& engine);
  void OpenNote();
  void CloseNote(const Rect& bounds);
  template <class T>
  void Mix(const T& value);
  void DrawSprite(const SpriteRenderer& sr, bool silhouette);
  void DrawMaskGroup(const std::vector<const SpriteRenderer*>& group, const std::vector<int>& masks, bool inside);
  void DrawMasks(const std::vector<int>& masks, bool inverted);
  void DrawParticles(const ParticleSystem& ps);
  void DrawCanvas(const CanvasDraw& canvas, std::size_t& order);
  void DrawImage(const Image& image, bool dim);
  void DrawText(const Text& text, bool dim);
  std::vector<int> MasksFor(const SpriteRenderer& sr) const;
  Rect SpriteBounds(const SpriteRenderer& sr) const;

  struct Cover {
    std::size_t order = 0;           // where it is drawn (see order_)
    std::vector<SDL_Rect> pixels;    // what it writes over
    // A candidate's picture, not yet known to be opaque, and how it is drawn.
    const Sprite* sprite = nullptr;
    Drawn drawn;
    Affine2D m;
    Rect local;
    TexRegion region;
    Color color;
    bool fitted = false;
  };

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
  bool collecting_ = false;   // noting what would be drawn: nothing is drawn
  bool textsWhenDrawn_ = false;  // a look-over leaves the texts not rendered yet to the draw
  int nested_ = 0;            // inside a note (a mask group, a label)
  uint64_t hash_ = 0;
  std::vector<Note> notes_, shown_;  // this frame's; those of the frame drawn last
  std::vector<Note> previous_;       // those of the previous frame, drawn or held
  bool heldDrift_ = false;
  std::vector<SDL_Rect> groupBoxes_;  // this frame's mask groups
  std::vector<SDL_Rect> areas_;
  const SDL_Rect* clip_ = nullptr;    // the area being drawn again
  std::vector<SDL_Rect> later_;       // the areas drawn after it this frame
  bool leaveToLater_ = true;
  bool hideCovered_ = true;
  bool finding_ = false;          // noting candidate covers: nothing is drawn or made
  std::size_t order_ = 0;         // the thing being visited: its place in drawing order
  std::size_t hiddenBelow_ = 0;   // things drawn before this one are under a cover of the frame
  std::vector<Cover> candidates_, covers_;
  bool shownValid_ = false;
  SDL_Texture* shownFrame_ = nullptr;
  int shownWidth_ = 0, shownHeight_ = 0;
  float shownScale_ = 0;
  uint64_t shownUploads_ = 0;
};

}  // namespace fp::sdl
