#pragma once
// ToastOverlay: draws the toast on screen — a dark rounded strip with the message near the
// bottom, above everything else, in the scene that survives scene loads. Made the first time a
// toast shows.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace fp {

class Text;

class ToastOverlay {
 public:
  // Shows `text` (an empty text hides the overlay).
  void Present(const std::string& text);

 private:
  void Build();
  Ref<GameObject> root_;
  Ref<Text> label_;
  std::string shown_;
};

}  // namespace fp
