#pragma once
// MaskCompositor: draws a group of masked sprites clipped to (or outside) their sprite masks,
// with nothing but the renderer's standard blend modes, so it works the same on the software
// renderer and the GPU ones.
//
// With m the mask coverage, C the group's colour (premultiplied) and A its alpha, the frame
// becomes  frame * (1 - A*m) + C*m  inside `box`. Two pooled render targets: one holds m or
// 1 - m of the box in turn (the masks are drawn into it again for each, three times in all),
// the other 1 - A*m (multiplied into the frame), then C*m (added to it). The pool grows by at
// least a quarter at a time (to the frame's size at most), so a box growing a little each
// frame does not make the targets again each frame.
//
//   Composite(frame, width, height, box, inside, drawMasks, drawContent)
//     drawMasks(inverted)     draws every mask of the group, white (inverted: black)
//     drawContent(silhouette) draws the group's sprites, as they are (silhouette: black,
//                             alpha kept)
#include <SDL_render.h>

#include <functional>

namespace fp::sdl {

class MaskCompositor {
 public:
  explicit MaskCompositor(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~MaskCompositor();
  MaskCompositor(const MaskCompositor&) = delete;
  MaskCompositor& operator=(const MaskCompositor&) = delete;

  // `frame` is the target being drawn (null: the renderer's default target). False when the
  // renderer has no render targets (the group is then drawn unclipped by the caller).
  bool Composite(SDL_Texture* frame, int width, int height, const SDL_Rect& box, bool inside,
                 const std::function<void(bool inverted)>& drawMasks,
                 const std::function<void(bool silhouette)>& drawContent);

  // How many times the pool of targets was made, and its size now.
  int poolsMade() const { return poolsMade_; }
  int poolWidth() const { return width_; }
  int poolHeight() const { return height_; }

 private:
  bool Ensure(int width, int height, int frameWidth, int frameHeight);
  void Begin(SDL_Texture* target, const SDL_Rect& box, Uint8 clear);
  void Copy(SDL_Texture* source, SDL_BlendMode mode, const SDL_Rect& box);
  void Release();

  SDL_Renderer* renderer_;
  SDL_Texture* mask_ = nullptr;  // m or 1 - m
  SDL_Texture* work_ = nullptr;  // 1 - A * m, then C * m
  int width_ = 0, height_ = 0;
  int poolsMade_ = 0;
  bool failed_ = false;
};

}  // namespace fp::sdl
