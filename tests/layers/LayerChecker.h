#pragma once
// LayerChecker: reads every #include under a source tree laid out like src/ and reports the
// ones that point up the layer picture, or reach for a third-party header outside its home.
//
//   Layers, bottom to top: platform (the engine layer and its backends), art (the game's own
//   pictures and sounds), the game's subsystems (core level result menu flow ads promo, side by
//   side), scenes, app. A file may include its own layer and those below it.
//   Within platform: engine includes no other platform folder, and the optional SDL backend
//   (platform/sdl) is included only by itself and app.
//   SDL headers belong to platform/sdl; SQLite, libcurl and JSON (nlohmann) headers to platform.
//   A folder the picture does not name is reported too, so a new one is placed on purpose.
//
//   auto problems = LayerChecker::Check("src");   // empty when every include points down
//   for (const auto& p : problems) std::cout << p.Describe() << "\n";
//
// Quoted includes resolve next to the including file first, then from the tree's root; an
// include inside a comment is not an include.
#include <filesystem>
#include <string>
#include <vector>

namespace fp::test {

struct LayerViolation {
  std::string file;      // relative to the tree's root
  int line = 0;
  std::string included;  // as written between the quotes or angle brackets
  std::string rule;      // which rule it breaks, in words

  std::string Describe() const;
};

class LayerChecker {
 public:
  // Every violation under `root`, in file then line order. A root that is not a folder is one
  // violation (so a wrong path never passes as a clean tree).
  static std::vector<LayerViolation> Check(const std::filesystem::path& root);
  // The violations of one file's text, as if it were at `file` (relative to `root`).
  static std::vector<LayerViolation> CheckText(const std::filesystem::path& root, const std::string& file,
                                               const std::string& text);
};

}  // namespace fp::test
