#pragma once
// DemoScene: a small scene that uses everything the SDL renderer draws, built from the game's
// art: a background, a juicer with a scrolling belt, a glass whose juice is clipped by the
// glass's mask, fruit (turned, mirrored), a juice stream of particles, and a canvas with a
// coin bar, a filled progress bar, a radial timer, buttons (one locked, drawn dimmed) and
// wrapped, outlined text. `busy` adds a few hundred extra sprites and particles (benchmarks).
#include <string>

namespace fp {
class Scene;
}

namespace fp::sdl::test {

struct DemoOptions {
  int extraSprites = 0;
  int extraParticles = 0;
  bool turnExtras = true;  // extra sprites at assorted angles (else upright)
};

void BuildDemoScene(Scene& scene, const DemoOptions& options = {});

}  // namespace fp::sdl::test
