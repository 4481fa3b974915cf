// fp_icon_render: renders the application icon as PNGs, one per
// size, into OUT/SIZExSIZE/apps/fruitpress.png -- the hicolor theme's layout.
//
//   fp_icon_render OUT SIZE...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/AppIcon.h"
#include "art/tools/PngWriter.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fp_icon_render OUT SIZE...\n");
    return 2;
  }
  // Sizes are handled in order, so a bad one ends the run with PNGs for earlier sizes already
  // written.
  for (int i = 2; i < argc; ++i) {
    // Text that doesn't start with a number gives 0, which the range check below rejects.
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "fp_icon_render: bad size '%s'\n", argv[i]);
      return 2;
    }
    const std::string dir = std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    // Creates missing parents too and accepts a directory that already exists; without it the PNG
    // could not be opened for writing.
    std::filesystem::create_directories(dir);
    const fp::art::Bitmap icon = fp::art::AppIcon::Render(size);
    if (icon.Empty() || !fp::art::PngWriter::Write(dir + "/fruitpress.png", icon)) {
      std::fprintf(stderr, "fp_icon_render: could not write %s\n", dir.c_str());
      return 1;
    }
  }
  return 0;
}
