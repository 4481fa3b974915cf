#pragma once
// RenderFixture: a headless engine (the test harness) with a headless SDL backend drawing its
// scenes at the logical 1080 x 1920, plus helpers to build scenes of solid-colour sprites and
// to read the rendered frame back. At scale 1 a world unit is 96 frame pixels and the world
// origin is the frame's centre (540, 960); frame rows run top to bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/sdl/Backend.h"
#include "support/Harness.h"

namespace fp::sdl::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A sprite of one colour (or two: left half `color`, right half `right`), `units` world units wide.
inline Sprite SolidSprite(Color color, float units = 1, Color right = {-1, 0, 0, 0}) {
  auto tex = std::make_shared<Texture2D>();
  tex->width = tex->height = 16;
  tex->rgba.resize(16 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Color c = (right.r >= 0 && x >= 8) ? right : color;
      uint8_t* p = &tex->rgba[static_cast<std::size_t>(y * 16 + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = static_cast<uint8_t>(c.a * 255);
    }
  }
  return Sprite::FromTexture(tex, 16.0f / units);
}

// A headless, soundless backend drawing the harness's game. Several may draw one game; the
// engine's asset service (which has panels' pictures made ahead) is the last one made's.
inline std::unique_ptr<Backend> HeadlessBackend(fp::test::Harness& h, const AssetSource& assets, BackendOptions o = {}) {
  o.headless = true;
  o.audio = false;
  return Backend::Create(h.engine(), assets, o);
}

// A soundless 1080 x 1920 window drawing the harness's game, every frame (no vsync, no drift
// held back). Null where no window opens; a test checks the renderer it got.
inline std::unique_ptr<Backend> EveryFrameWindow(fp::test::Harness& h, const AssetSource& assets) {
  BackendOptions o;
  o.audio = false;
  o.windowWidth = 1080;
  o.windowHeight = 1920;
  o.vsync = false;
  o.driftFramesPerSecond = 0;
  return Backend::Create(h.engine(), assets, o);
}

// Draws the current frame whole on each backend, then lets `ahead` finish what it is making
// ahead before the game goes on, so a test does not depend on how fast its worker is.
inline void DrawWholeAndFinishAhead(std::initializer_list<Backend*> backends, Backend& ahead) {
  for (Backend* b : backends) {
    b->RedrawAll();
    b->Render();
  }
  for (int k = 0; k < 5000 && ahead.picturesMakingAhead() > 0; ++k) {
    ahead.Render();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Empty when two frames have the same pixels; else how many differ and where.
inline std::string FrameDifference(const Texture2D& a, const Texture2D& b) {
  if (a.width == b.width && a.height == b.height && a.rgba == b.rgba) return {};
  if (a.width != b.width || a.height != b.height) return "sizes differ";
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * a.width + x) * 4;
      if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) {
        ++n;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  }
  return std::to_string(n) + " pixels in " + std::to_string(x0) + "," + std::to_string(y0) + " - " + std::to_string(x1) + "," +
         std::to_string(y1);
}

class RenderFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::InstallArtMetrics(); }

  void SetUp() override {
    BackendOptions o;
    o.headless = true;
    o.audio = false;
    backend = Backend::Create(h.engine(), assets, o);
    ASSERT_TRUE(backend);
  }

  // Loads a scene built by `build` and steps one frame.
  void Show(const std::function<void(Scene&)>& build) {
    h.Register("Test", build);
    ASSERT_TRUE(h.Load("Test"));
    h.Step();
  }

  GameObject& AddSolid(Scene& s, const std::string& name, Color c, Vector2 pos, float units = 1, int order = 0) {
    GameObject& go = s.CreateObject(name);
    go.transform().localPosition = {pos.x, pos.y, 0};
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = SolidSprite(c, units);
    sr.sortingOrder = order;
    return go;
  }

  void Draw() {
    backend->Render();
    frame = backend->CaptureFrame();
    ASSERT_TRUE(frame);
  }

  // The frame pixel at a world point.
  Rgb AtWorld(Vector2 w) const { return At(static_cast<int>(540 + w.x * 96), static_cast<int>(960 - w.y * 96)); }
  Rgb At(int x, int y) const {
    const uint8_t* p = &frame->rgba[static_cast<std::size_t>(y * frame->width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Pixels in a frame rect whose brightest channel is above `threshold`.
  int LitPixels(int x0, int y0, int width, int height, int threshold = 40) const {
    int n = 0;
    for (int y = y0; y < y0 + height; ++y) {
      for (int x = x0; x < x0 + width; ++x) {
        const Rgb c = At(x, y);
        if (std::max({c.r, c.g, c.b}) > threshold) ++n;
      }
    }
    return n;
  }
  double MeanBrightness(int x0, int y0, int width, int height) const {
    double sum = 0;
    for (int y = y0; y < y0 + height; ++y) {
      for (int x = x0; x < x0 + width; ++x) {
        const Rgb c = At(x, y);
        sum += (c.r + c.g + c.b) / 3.0;
      }
    }
    return sum / (width * height);
  }

  const art::GameAssetSource assets{};  // outlives the backend
  fp::test::Harness h;
  std::unique_ptr<Backend> backend;
  std::shared_ptr<Texture2D> frame;
};

}  // namespace fp::sdl::test
