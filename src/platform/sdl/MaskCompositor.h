#pragma once
// MaskCompositor: draws a group of masked sprites clipped to (or outside) their sprite masks.
//
// With m the mask coverage, C the group's colour (premultiplied) and A its alpha, the frame
// becomes  frame * (1 - A*m) + C*m  inside `box`. Two pooled render targets: one holds m or
// 1 - m of the box in turn (the masks are drawn into it again for each, three times in all),
// the other 1 - A*m (multiplied into the frame), then C*m (added to it). Those steps use
// nothing but the renderer's standard blend modes, so they work the same on every renderer.
//
// On the software renderer (whose targets are surfaces in memory) the group is composed in
// memory instead, with the same arithmetic as SDL's MOD and ADD copies, so the frame gets the
// same pixels: the masks are drawn twice (m, 1 - m) and the content twice into one target,
// each read back in turn and folded into a streaming texture that ends up holding the box's
// new pixels, copied onto the frame once. The pool (the target and that texture) is the same
// size as the other way's, so the group draws into it exactly as there.
//
// The pool grows by at least a quarter at a time (to the frame's size at most), so a box
// growing a little each frame does not make the targets again each frame.
//
//   Composite(frame, width, height, box, inside, drawMasks, drawContent)
//     drawMasks(inverted)     draws every mask of the group, white (inverted: black)
//     drawContent(silhouette) draws the group's sprites, as they are (silhouette: black,
//                             alpha kept)
#include <SDL_render.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace fp::sdl {

class MaskCompositor {
 public:
  explicit MaskCompositor(SDL_Renderer* renderer);
  ~MaskCompositor();
  MaskCompositor(const MaskCompositor&) = delete;
  MaskCompositor& operator=(const MaskCompositor&) = delete;

  // `frame` is the target being drawn (null: the renderer's default target, whose pixel
  // format is `frameFormat`; 0 when not known). False when the renderer has no render targets
  // (the group is then drawn unclipped by the caller).
  bool Composite(SDL_Texture* frame, uint32_t frameFormat, int width, int height, const SDL_Rect& box, bool inside,
                 const std::function<void(bool inverted)>& drawMasks,
                 const std::function<void(bool silhouette)>& drawContent);

  // Whether groups are composed in memory on the software renderer (the default); off, with
  // the renderer's blend modes as on the others.
  void SetComposeInMemory(bool inMemory) { inMemory_ = inMemory; }

  // How many times the pool of targets was made, and its size now.
  int poolsMade() const { return poolsMade_; }
  int poolWidth() const { return width_; }
  int poolHeight() const { return height_; }
  // How many groups were composed in memory, and with the blend modes.
  int composedInMemory() const { return composedInMemory_; }
  int composedByBlending() const { return composedByBlending_; }

 private:
  bool Ensure(int width, int height, int frameWidth, int frameHeight, bool blending);
  void Begin(SDL_Texture* target, const SDL_Rect& box, Uint8 clear);
  void Copy(SDL_Texture* source, SDL_BlendMode mode, const SDL_Rect& box);
  void Release();
  void ByBlending(SDL_Texture* frame, const SDL_Rect& box, bool inside, const std::function<void(bool)>& drawMasks,
                  const std::function<void(bool)>& drawContent);
  bool InMemory(SDL_Texture* frame, const SDL_Rect& box, bool inside, const std::function<void(bool)>& drawMasks,
                const std::function<void(bool)>& drawContent);

  SDL_Renderer* renderer_;
  SDL_Texture* mask_ = nullptr;     // m or 1 - m (in memory: each of the four draws in turn)
  SDL_Texture* work_ = nullptr;     // 1 - A * m, then C * m (blending only)
  SDL_Texture* staging_ = nullptr;  // the box's new pixels (in memory only)
  std::vector<uint32_t> band_;      // a few rows read back from a target
  int width_ = 0, height_ = 0;
  int poolsMade_ = 0;
  int composedInMemory_ = 0, composedByBlending_ = 0;
  bool software_ = false;
  bool inMemory_ = true;
  bool failed_ = false;
};

}  // namespace fp::sdl
