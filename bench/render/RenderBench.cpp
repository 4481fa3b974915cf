// Render cost on the software renderer (the headless path, no GPU): a busy frame of a few
// hundred sprites, UI, a masked glass and particles at 1080 x 1920; and the load-time cost of
// rasterizing (and uploading) every item of the art catalogue at scale 1; the worst frame of a
// level played by the built-in player; dims and tinted copies written into the frame's pixels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "art/ArtCatalog.h"
#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/sdl/Backend.h"
#include "platform/sdl/BlendFill.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "app/AutoPlayer.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace {

// The renderer and frame size a case drew with, as its label.
void LabelWithFrame(benchmark::State& state, const fp::sdl::Backend& backend) {
  state.SetLabel(backend.rendererName() + " " + std::to_string(backend.frameWidth()) + "x" +
                 std::to_string(backend.frameHeight()));
}

// The game's headless backend without sound; `o` sets anything else.
std::unique_ptr<fp::sdl::Backend> HeadlessGame(fp::test::Harness& h, const fp::AssetSource& assets,
                                               fp::sdl::BackendOptions o = {}) {
  o.headless = true;
  o.audio = false;
  return fp::sdl::Backend::Create(h.engine(), assets, o);
}

void RenderFrame(benchmark::State& state, int sprites, int particles, bool turned = true, bool windowed = false) {
  fp::art::InstallArtMetrics();
  const fp::art::GameAssetSource assets;
  fp::test::Harness h;
  fp::sdl::BackendOptions o;
  o.headless = !windowed;
  o.audio = false;
  o.vsync = false;
  o.windowWidth = 1080;
  o.windowHeight = 1920;
  auto backend = fp::sdl::Backend::Create(h.engine(), assets, o);
  if (windowed && backend->headless()) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  LabelWithFrame(state, *backend);
  h.Register("Busy", [&](fp::Scene& s) { fp::sdl::test::BuildDemoScene(s, {sprites, particles, turned}); });
  h.Load("Busy");
  h.StepSeconds(3);  // particles reach their steady count
  backend->Render();  // textures and texts are cached from here on
  for (auto _ : state) backend->Render();
  const auto& st = backend->sceneRenderer().stats();
  state.counters["sprites"] = st.sprites;
  state.counters["particles"] = st.particles;
  state.counters["images"] = st.images;
  state.counters["texts"] = st.texts;
  state.counters["drawCalls"] = static_cast<double>(st.drawCalls);
}

void BM_Render_DemoFrame(benchmark::State& state) { RenderFrame(state, 0, 0); }

// A frame of the game's own "JuiceMaking" scene mid-juice (the built-in player pressing the
// first fruit: machine, hand, masked juice rising, particles, coin burst and UI).
void BM_Render_JuiceMakingFrame(benchmark::State& state) {
  fp::art::InstallArtMetrics();
  const fp::art::GameAssetSource assets;
  fp::test::Harness h;
  auto backend = HeadlessGame(h, assets);
  LabelWithFrame(state, *backend);
  fp::SceneCatalog::RegisterAll(h.engine().scenes());
  h.Load("Splash");
  h.Step();
  h.Load("JuiceMaking");  // straight on, without the splash's second
  h.Step();
  fp::AutoPlayer player(h.engine());
  for (int i = 0; i < 100; ++i) {  // 1.7 s: the press is cutting
    player.BeforeFrame();
    h.Step();
  }
  backend->Render();
  for (auto _ : state) backend->Render();
  const auto& st = backend->sceneRenderer().stats();
  state.counters["sprites"] = st.sprites;
  state.counters["particles"] = st.particles;
  state.counters["images"] = st.images;
  state.counters["drawCalls"] = static_cast<double>(st.drawCalls);
}
BENCHMARK(BM_Render_JuiceMakingFrame)->Unit(benchmark::kMillisecond);

// The same scene further on, as the juice rises in the glass (five mask groups a frame), drawn
// whole each time. Argument 1: mask groups composed in memory (the software renderer's way), 0:
// with the renderer's blend modes; the two differ only in that.
void BM_Render_MaskedJuiceFrame(benchmark::State& state) {
  fp::art::InstallArtMetrics();
  const fp::art::GameAssetSource assets;
  fp::test::Harness h;
  auto backend = HeadlessGame(h, assets);
  LabelWithFrame(state, *backend);
  backend->sceneRenderer().ComposeMasksInMemory(state.range(0) != 0);
  fp::SceneCatalog::RegisterAll(h.engine().scenes());
  h.Load("Splash");
  h.Step();
  h.Load("JuiceMaking");
  h.Step();
  fp::AutoPlayer player(h.engine());
  for (int i = 0; i < 380; ++i) {  // 6.3 s: the juice is rising
    player.BeforeFrame();
    h.Step();
  }
  backend->Render();
  for (auto _ : state) {
    backend->RedrawAll();
    backend->Render();
  }
  const fp::sdl::MaskCompositor& masks = backend->sceneRenderer().maskCompositor();
  state.counters["mask_groups"] = backend->sceneRenderer().stats().maskGroups;
  state.counters["in_memory"] = masks.composedInMemory() > 0;
  state.counters["pool_kb"] = masks.poolWidth() * masks.poolHeight() * 4 / 1024.0;
}
BENCHMARK(BM_Render_MaskedJuiceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole level as the player waits through it: after the splash (its frames drawn, not
// timed), from "JuiceMaking"'s first frame the built-in player plays 25 s; every frame is
// stepped and drawn at 1080 x 1920 on the software renderer. "worst_ms" is the slowest frame
// after the first (pictures are rasterized as they first show), "first_ms" the first one;
// the iteration time is the mean frame; "slow_frames" counts frames after the first that took
// longer than a 60 Hz frame; "loading_ms" is the first frame of the "Loading" scene (after the
// reward screen), which makes that scene's pictures.
void BM_Render_LevelWorstFrame(benchmark::State& state) {
  fp::art::InstallArtMetrics();
  const fp::art::GameAssetSource assets;
  double worst = 0, first = 0, loading = 0;
  int slow = 0;
  std::size_t kept = 0;
  uint64_t turned = 0;
  for (auto _ : state) {
    fp::test::Harness h;
    auto backend = HeadlessGame(h, assets);
    fp::SceneCatalog::RegisterAll(h.engine().scenes());
    // Through the splash as the game goes, a frame drawn each step: its wait and the level's
    // background load are where the level's first pictures are made.
    h.Load("Splash");
    for (int i = 0; i < 10 * 60; ++i) {
      h.Step();
      if (h.engine().scenes().active().name() == "JuiceMaking") break;
      backend->Render();
    }
    fp::AutoPlayer player(h.engine());
    constexpr int kFrames = 25 * 60;
    double total = 0;
    bool loadingSeen = false;
    for (int i = 0; i < kFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      player.BeforeFrame();
      h.Step();
      backend->Render();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      total += ms;
      if (i == 0) first = std::max(first, ms);
      else worst = std::max(worst, ms);
      if (i > 0 && ms > 1000.0 / 60) ++slow;
      kept = std::max(kept, backend->sceneRenderer().painter().keptBytes());
      if (!loadingSeen && h.engine().scenes().active().name() == "Loading") {
        loadingSeen = true;
        loading = std::max(loading, ms);
      }
    }
    turned += backend->sceneRenderer().painter().turnedDraws();
    state.SetIterationTime(total / kFrames / 1000.0);
  }
  state.counters["worst_ms"] = worst;
  state.counters["first_ms"] = first;
  state.counters["slow_frames"] = slow;  // after the first, over a 60 Hz frame, all iterations
  state.counters["kept_kb"] = static_cast<double>(kept) / 1024;  // the most rotated copies kept held
  state.counters["loading_ms"] = loading;
  state.counters["turned"] = static_cast<double>(turned);  // big rotated copies drawn in bands
}
BENCHMARK(BM_Render_LevelWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// The spin wheel panel's big turning pictures on the software renderer at 1080 x 1920: its
// rays (1300 x 1300) and wheel (800 x 800) each turned a little more every frame, over the
// reward screen's backdrop. Argument 1: big turning copies drawn in bands (the game's way), 0:
// by the renderer's own turn. "turned" counts the rotated copies drawn band by band.
void BM_Render_TurningPictures(benchmark::State& state) {
  fp::art::InstallArtMetrics();
  const fp::art::GameAssetSource assets;
  fp::test::Harness h;
  fp::sdl::BackendOptions o;
  o.windowWidth = 1080;
  o.windowHeight = 1920;
  auto backend = HeadlessGame(h, assets, o);
  LabelWithFrame(state, *backend);
  backend->sceneRenderer().TurnInBands(state.range(0) != 0);
  fp::Transform* rays = nullptr;
  fp::Transform* wheel = nullptr;
  h.Register("Turning", [&](fp::Scene& s) {
    fp::Canvas& canvas = fp::Canvas::Create(s, "Canvas");
    const auto image = [&](const char* name, const char* art, fp::Vector2 size) {
      fp::GameObject& go = s.CreateUIObject(name, &canvas.transform());
      fp::RectTransform& rt = *go.rectTransform();
      rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
      rt.sizeDelta = size;
      rt.set_anchoredPosition({0, 80});
      go.AddComponent<fp::Image>().sprite = fp::Sprite::Named(art);
      return &go.transform();
    };
    image("Backdrop", "ui/reward/backdrop", {1080, 1920});
    rays = image("Rays", "ui/rays", {1300, 1300});
    wheel = image("Wheel", "ui/wheel", {800, 800});
  });
  h.Load("Turning");
  h.Step();
  backend->Render();  // its pictures are made
  float angle = 0;
  for (auto _ : state) {
    angle += 1.3f;
    rays->localEulerAngles = {0, 0, -angle * 0.4f};
    wheel->localEulerAngles = {0, 0, angle};
    backend->Render();
  }
  state.counters["turned"] = static_cast<double>(backend->sceneRenderer().painter().turnedDraws());
}
BENCHMARK(BM_Render_TurningPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first launch frame's dims and tinted copies on the offscreen frame (1080 x 1920): a
// full-screen blended fill, a tinted 736 x 416 picture and a text's shadow, through the
// renderer's own fill and copy (arg 0) or written into the frame's pixels by BlendFill and
// TintedCopy (arg 1, the game's way). The same pixels either way.
void BM_Render_DimAndTint(benchmark::State& state) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  const auto picture = [&](int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* p = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &p, &pitch) == 0) {
      for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(p) + y * pitch);
        for (int x = 0; x < w; ++x) row[x] = static_cast<Uint32>(((x * 13 + y * 7) & 255) << 24 | (x & 255) << 16 | (y & 255) << 8 | 99);
      }
      SDL_UnlockTexture(t);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    return t;
  };
  SDL_Texture* panel = picture(736, 416);
  SDL_Texture* text = picture(527, 84);
  const bool ours = state.range(0) != 0;
  const auto copy = [&](SDL_Texture* t, int w, int h, SDL_FRect at, SDL_Color c) {
    const SDL_Rect src{0, 0, w, h};
    if (ours && fp::sdl::TintedCopy::Draw(renderer, frame, t, src, at, c)) return;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyExF(renderer, t, &src, &at, 0.0, nullptr, SDL_FLIP_NONE);
  };
  for (auto _ : state) {
    const SDL_FRect whole{0, 0, 1080, 1920};
    const SDL_Color dim{0, 0, 0, 153};
    if (!ours || !fp::sdl::BlendFill::Draw(renderer, frame, whole, dim)) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, dim.r, dim.g, dim.b, dim.a);
      SDL_RenderFillRectF(renderer, &whole);
    }
    copy(panel, 736, 416, {172, 652, 736, 416}, {46, 59, 107, 255});
    copy(text, 527, 84, {276.5f, 445, 527, 84}, {0, 0, 0, 153});
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyTexture(panel);
  SDL_DestroyTexture(text);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
}
BENCHMARK(BM_Render_DimAndTint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render_DemoFrame)->Unit(benchmark::kMillisecond);

void BM_Render_BusyFrame(benchmark::State& state) { RenderFrame(state, 300, 300); }
BENCHMARK(BM_Render_BusyFrame)->Unit(benchmark::kMillisecond);

void BM_Render_BusyFrameUpright(benchmark::State& state) { RenderFrame(state, 300, 300, false); }
BENCHMARK(BM_Render_BusyFrameUpright)->Unit(benchmark::kMillisecond);

void BM_Render_SpritesOnly(benchmark::State& state) { RenderFrame(state, 300, 0, false); }
BENCHMARK(BM_Render_SpritesOnly)->Unit(benchmark::kMillisecond);

// The window path (GPU renderer; under Xvfb that is Mesa's software GL), presenting each frame.
void BM_Render_BusyFrameWindow(benchmark::State& state) { RenderFrame(state, 300, 300, true, true); }
BENCHMARK(BM_Render_BusyFrameWindow)->Unit(benchmark::kMillisecond);

void BM_Art_RasterizeCatalogue(benchmark::State& state) {
  const auto& cat = fp::art::ArtCatalog::Instance();
  double pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (const std::string& name : cat.Names()) {
      const auto bmp = cat.Rasterize(name, 1.0f);
      pixels += static_cast<double>(bmp.Width()) * bmp.Height();
      benchmark::DoNotOptimize(bmp.Data().data());
    }
  }
  state.counters["items"] = static_cast<double>(cat.Names().size());
  state.counters["Mpixels"] = pixels / 1e6;
}
BENCHMARK(BM_Art_RasterizeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Art_RasterizeAndUploadCatalogue(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const auto& cat = fp::art::ArtCatalog::Instance();
  const fp::art::GameAssetSource assets;
  for (auto _ : state) {
    fp::sdl::TextureCache cache(renderer, assets);
    cache.SetScale(1.0f);
    for (const std::string& name : cat.Names()) cache.PrepareArt(name);
    benchmark::DoNotOptimize(cache.artCount());
  }
  state.counters["items"] = static_cast<double>(cat.Names().size());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_Art_RasterizeAndUploadCatalogue)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
