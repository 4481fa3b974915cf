#pragma once
// AppIcon: the application's icon -- the game's logo across a warm rounded tile -- as a
// square bitmap of any size (the desktop's icon files and the window's icon).
#include "art/vector/Bitmap.h"

namespace fp::art {

class AppIcon {
 public:
  AppIcon() = delete;
  // size x size pixels, straight-alpha RGBA8; empty if the logo is missing (logged).
  static Bitmap Render(int size);
};

}  // namespace fp::art
