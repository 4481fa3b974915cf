#include "platform/sdl/Backend.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/sdk/AdPlaceholder.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "platform/sdl/BackendAssetService.h"
#include "platform/sdl/HapticVibration.h"
#include "platform/sdl/InputMapper.h"
#include "platform/sdl/MixerAudioService.h"
#include "platform/sdl/AdPlaceholderPainter.h"
#include "platform/sdl/PngEncoder.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/Viewport.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/ui/FocusNavigator.h"

namespace fp::sdl {
namespace {

void SetOrReset(const char* hint, const std::string& value) {
  if (value.empty()) {
    SDL_ResetHint(hint);
  } else {
    SDL_SetHint(hint, value.c_str());
  }
}

// What the simulated ad SDKs have on screen (the placeholder painter draws these).
std::vector<AdPlaceholder> AdsOnScreen(Engine& engine) {
  std::vector<AdPlaceholder> all;
  if (MediationSdk* m = engine.FindSystem<MediationSdk>()) all = m->simulator().OnScreen();
  if (SecondNetworkSdk* n = engine.FindSystem<SecondNetworkSdk>()) {
    for (AdPlaceholder& p : n->simulator().OnScreen()) all.push_back(std::move(p));
  }
  return all;
}

// What the ads put over the UI, for the keyboard focus: banner strips cover the buttons under
// them; a full-screen ad takes the focus for its close button.
FocusOverlay AdOverlay(Engine& engine) {
  FocusOverlay overlay;
  auto add = [&overlay](AdSimulator& sim) {
    for (const AdPlaceholder& p : sim.OnScreen()) {
      const Rect area{p.area.x, p.area.y, p.area.w, p.area.h};
      if (!p.fullScreen()) {
        overlay.covers.push_back(area);
        continue;
      }
      overlay.fullScreen = true;
      if (p.closeOffered()) {
        overlay.close = Rect{p.closeButton.x, p.closeButton.y, p.closeButton.w, p.closeButton.h};
        overlay.pressClose = [&sim] { sim.PressClose(); };
      }
    }
  };
  if (MediationSdk* m = engine.FindSystem<MediationSdk>()) add(m->simulator());
  if (SecondNetworkSdk* n = engine.FindSystem<SecondNetworkSdk>()) add(n->simulator());
  return overlay;
}

uint64_t Fingerprint(const std::vector<AdPlaceholder>& ads) {
  std::string bytes;
  auto put = [&bytes](const auto& v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); };
  for (const AdPlaceholder& p : ads) {
    put(p.format);
    bytes += p.network;
    bytes += '\0';
    bytes += p.unit;
    bytes += '\0';
    put(p.testAd);
    put(p.area);
    put(p.closeButton);
    put(p.closeAfter);
    put(p.length);
    put(p.elapsed);
    put(p.rewardEarned);
    put(p.backgroundRgb);
  }
  return std::hash<std::string>{}(bytes);
}

// Pictures are big blocks, made and dropped again as scenes come and go: from this size up
// they are mapped on their own and go back to the system when dropped. Otherwise the C
// library's moving threshold soon puts them all in the heap, which then only grows with
// the holes they leave (over 100 levels, 115 MB instead of 170 MB).
constexpr int kOwnMappingBytes = 1 << 20;
// The threads that make a frame's pictures side by side (up to 16 at once) would each be
// given a heap of their own by the C library, and each such heap keeps what its thread freed
// after the thread is gone (1-1.5 MB over seven of them at the first level frame): they share
// one heap besides the main thread's instead.
constexpr int kHeaps = 2;

#if defined(__GLIBC__)
// SDL clears every surface it makes (a texture, the frame, the software renderer's temporary
// for a scaled copy) on the frame's thread; a big one is a mapping of its own, so that is a
// page fault for each 4 KB page: some 3-4 ms for a 1080 x 1920 texture. Its 2 MB-aligned
// inside is asked as huge pages (where the system gives them on request): a fault each 2 MB.
// Such a block is cleared whole at once anyway (a calloc, which may leave pages untouched,
// is left as it is), so it holds no more memory than before.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
void AdviseHuge(void* p, std::size_t n) {
  if (!p || n < 2 * kHugePage) return;
  const auto at = reinterpret_cast<uintptr_t>(p);
  const uintptr_t from = (at + kHugePage - 1) & ~(kHugePage - 1), to = (at + n) & ~(kHugePage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
void* BigMalloc(std::size_t n) {
  void* p = std::malloc(n);
  AdviseHuge(p, n);
  return p;
}
void* BigRealloc(void* old, std::size_t n) {
  void* p = std::realloc(old, n);
  if (p != old) AdviseHuge(p, n);
  return p;
}
#endif
// The heap is trimmed after pictures are dropped at most this often (seconds of real time).
constexpr double kTrimSeconds = 1;

// The GL_RENDERER string of an OpenGL renderer's context (empty for other renderers).
std::string GlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).substr(0, 6) != "opengl") return {};
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

// Pictures are made ahead while a frame has at least this much time left (seconds); a
// headless frame, which has no deadline, is given this long from its start.
constexpr double kSpareForPicture = 0.004;
constexpr double kHeadlessPictureTime = 0.012;

}  // namespace

Backend::Backend(Engine& engine, const AssetSource& assets, BackendOptions options)
    : engine_(engine),
      source_(assets),
      options_(std::move(options)),
      viewport_(std::make_unique<Viewport>()),
      input_(std::make_unique<InputMapper>()),
      startCounter_(SDL_GetPerformanceCounter()) {}

std::unique_ptr<Backend> Backend::Create(Engine& engine, const AssetSource& assets, const BackendOptions& options) {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_ARENA_MAX, kHeaps);
  static const bool hugeSurfaces = SDL_SetMemoryFunctions(BigMalloc, std::calloc, BigRealloc, std::free) == 0;  // once
  (void)hugeSurfaces;
#endif
  std::unique_ptr<Backend> b(new Backend(engine, assets, options));
  bool windowed = false;
  if (!options.headless) {
    std::string why;
    windowed = b->OpenWindow(&why);
    if (!windowed) {
      b->CloseVideo();
      Log::Warning("no display available (" + why + "): rendering offscreen, headless");
    }
  }
  if (!windowed && !b->OpenHeadless()) {
    Log::Error(std::string("offscreen rendering did not start: ") + SDL_GetError());
    return nullptr;
  }
  b->CreateGraphics();
  b->StartNavigation(windowed);

  // A window opens its audio device after its first frame is shown, on a worker thread:
  // probing for a device (or for none) holds up neither the picture nor the frames after it.
  if (windowed) b->options_.audioInBackground = true;
  if (!b->options_.audioInBackground) b->OpenAudio();
  if (windowed) {
    std::string why;
    if (auto haptic = HapticVibration::Open(&why)) {
      Device::current().SetVibration(std::move(haptic));
      b->haptic_ = true;
    } else {
      Log::Info("no haptic device (" + why + "): vibration is recorded only");
    }
  }
  b->CreateAssetService();

  Log::Info(std::string("sdl backend: ") + (windowed ? "window" : "headless") + ", renderer " + b->rendererName() + ", frame " + std::to_string(b->frameWidth_) + "x" +
            std::to_string(b->frameHeight_) + (b->mixer_ ? ", sound on" : b->options_.audioInBackground && options.audio ? ", sound after the first frame" : ", sound off"));
  return b;
}

Backend::~Backend() {
  if (audioOpening_.valid()) audioOpening_.get();  // a device still opening closes with its service
  if (haptic_) Device::current().SetVibration(nullptr);
  engine_.SetAssetService(nullptr);
  if (mixer_) engine_.SetAudioService(nullptr);
  assets_.reset();
  mixer_.reset();
  ads_.reset();
  scene_.reset();
  texts_.reset();
  textures_.reset();
  if (placement_) placement_->Save();
  CloseVideo();
  if (surface_) SDL_FreeSurface(surface_);
}

bool Backend::IsSoftwareRasterizer(std::string_view glRenderer) {
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"}) {
    if (glRenderer.find(cpu) != std::string_view::npos) return true;
  }
  return false;
}

bool Backend::HasGpuDevice(const std::filesystem::path& devices) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(devices / "dri", ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  for (const char* node : {"nvidia0", "nvidiactl", "mali0", "galcore"}) {
    if (std::filesystem::exists(devices / node, ec)) return true;
  }
  return false;
}

void Backend::OpenAudio() {
  audioTried_ = true;
  if (!options_.audio) return;
  std::string why;
  auto mixer = MixerAudioService::Open(source_, options_.audioDriver, &why);
  TakeAudio(std::move(mixer), why);
}

void Backend::StartAudio() {
  audioTried_ = true;
  if (!options_.audio) return;
  MixerAudioService::ChooseDriver(options_.audioDriver);
  audioOpening_ = std::async(std::launch::async, [&sounds = source_] {
    AudioOpening opened;
    opened.mixer = MixerAudioService::OpenDevice(sounds, &opened.why);
    SDL_TLSCleanup();  // SDL's per-thread state (its error text) of this thread, not one of SDL's
    return opened;
  });
}

void Backend::WaitForAudioDevice() {
  if (audioOpening_.valid()) audioOpening_.wait();
}

void Backend::TakeAudio(std::unique_ptr<MixerAudioService> mixer, const std::string& why) {
  mixer_ = std::move(mixer);
  if (mixer_) {
    if (!visible_) mixer_->SetPaused(true);
    engine_.SetAudioService(mixer_.get());
    if (assets_) CreateAssetService();
  } else {
    Log::Warning("no audio device (" + why + "): sound is silent");
    if (assets_) assets_->SetDeviceComing(false);
  }
}

void Backend::CreateAssetService() {
  auto next = std::make_unique<BackendAssetService>(source_, *textures_, mixer_.get());
  // A window opens its device after its first frame: until it is there (or known not to be),
  // loops wait for it.
  next->SetDeviceComing(!mixer_ && options_.audio && options_.audioInBackground && (!audioTried_ || audioOpening_.valid()));
  // A panel's pictures at the levels they will be drawn at, as the last frame drew the scene.
  next->SetPlanner([this](const GameObject& root) {
    std::vector<TextureCache::RasterPlan> plans;
    if (framesDrawn_ == 0) return plans;
    for (const SceneRenderer::Picture& p : scene_->PicturesUnder(root)) {
      textures_->HoldArt(p.name, {p.level, p.width, p.height});  // made already or not, kept until the panel opens
      // One made to fill the frame is made on the frame it first shows on, in the room of the
      // pictures it hides then (TextureCache::ForCover): made ahead, it would be kept beside
      // them until the panel opens (the reward screen's backdrop over the level's background,
      // 8 MB each at 1080 x 1920).
      if (p.width >= frameWidth_ && p.height >= frameHeight_) continue;
      if (TextureCache::RasterPlan plan = textures_->PlanArt(p.name, {p.level, p.width, p.height})) plans.push_back(std::move(plan));
    }
    return plans;
  });
  // An unload also drops the texts no frame drew since the one before.
  next->SetOnRelease([this] {
    if (texts_) texts_->ReleaseUnused();
  });
  // Names already queued for making ahead stay queued.
  if (assets_) next->TakeQueue(*assets_);
  assets_ = std::move(next);
  engine_.SetAssetService(assets_.get());
}

bool Backend::OpenWindow(std::string* error) {
  SetOrReset(SDL_HINT_VIDEODRIVER, options_.videoDriver);
  // A touch is a finger, never also a mouse click (and the mouse never a finger).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = SDL_GetError();
    return false;
  }
  videoSubsystem_ = true;
  placement_ = std::make_unique<WindowPlacement>(options_.windowStateFile, std::max(1, options_.windowWidth),
                                                 std::max(1, options_.windowHeight));
  const WindowPlacement::Geometry at = placement_->Restored();
  window_ = SDL_CreateWindow(options_.title.c_str(), at.x, at.y, at.width, at.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    *error = SDL_GetError();
    return false;
  }
  if (options_.icon) WindowPlacement::SetIcon(window_, *options_.icon);
  placement_->Attach(window_);
  const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // SDL's software renderer draws straight into the window's shared memory, not through
  // OpenGL, unless the user says otherwise.
  const auto directFramebuffer = [] {
    if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  };
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && std::string_view(asked) == "software") directFramebuffer();
  const bool tryGpu = SDL_GetHint(SDL_HINT_RENDER_DRIVER) || HasGpuDevice();
  if (tryGpu) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
  } else {
    Log::Info("no GPU device: SDL's software renderer draws the window (OpenGL would be drawn by the CPU)");
  }
  // OpenGL drawn by the CPU (a machine without a GPU driver) costs several times what SDL's own
  // software renderer does drawing into the window's shared memory: that one is used then,
  // unless SDL_RENDER_DRIVER asks for a renderer by name.
  const std::string gl = renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) ? GlRendererOf(renderer_) : std::string();
  if (!gl.empty() && IsSoftwareRasterizer(gl)) {
    Log::Info("OpenGL here is drawn by the CPU (" + gl + "): SDL's software renderer draws the window instead");
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (!renderer_) {
    directFramebuffer();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
  }
  if (!renderer_) {
    *error = SDL_GetError();
    return false;
  }
  SDL_DisableScreenSaver();
  screenSaver_ = false;
  // Without a renderer that waits for the display, the app paces frames to its refresh rate.
  SDL_RendererInfo info{};
  const bool waits = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                     info.name && std::string(info.name) != "software";
  SDL_DisplayMode mode{};
  const int index = SDL_GetWindowDisplayIndex(window_);
  const int hz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  refreshSeconds_ = 1.0 / hz;
  if (!waits) frameSeconds_ = refreshSeconds_;
  UpdateView();
  if (!HasFrame()) {
    *error = std::string("no render target: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool Backend::OpenHeadless() {
  const EngineConfig& cfg = engine_.config();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, cfg.screenWidth), std::max(1, cfg.screenHeight), 32,
                                            options_.headlessWithoutAlpha ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return false;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) return false;
  frameWidth_ = surface_->w;
  frameHeight_ = surface_->h;
  *viewport_ = Viewport::Fit(cfg.screenWidth, cfg.screenHeight, frameWidth_, frameHeight_);
  return true;
}

void Backend::CloseVideo() {
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) {
    SDL_EnableScreenSaver();
    SDL_DestroyWindow(window_);
  }
  window_ = nullptr;
  if (videoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoSubsystem_ = false;
}

void Backend::CreateGraphics() {
  ads_.reset();
  scene_.reset();
  texts_.reset();
  textures_ = std::make_unique<TextureCache>(renderer_, source_);
  textures_->SetUnseenSeconds(options_.unseenArtSeconds);
  texts_ = std::make_unique<TextCache>(renderer_);
  scene_ = std::make_unique<SceneRenderer>(renderer_, *textures_, *texts_);
  scene_->SetFrameSurface(surface_);  // the offscreen frame (a window has none)
  ads_ = std::make_unique<AdPlaceholderPainter>(renderer_, *texts_);
  TellFrameFormat();
}

void Backend::TellFrameFormat() {
  if (!textures_) return;
  // Frames are drawn straight onto the window's surface or the offscreen one, else onto frame_.
  textures_->SetFrameFormat(intoWindow_ && window_ ? SDL_GetWindowPixelFormat(window_) : surface_ ? surface_->format->format : 0);
}

void Backend::UpdateView() {
  if (!window_) return;
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  const EngineConfig& cfg = engine_.config();
  *viewport_ = Viewport::Fit(cfg.screenWidth, cfg.screenHeight, ow, oh);
  input_->SetView(*viewport_, ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f,
                  wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f, ow, oh);
  exposed_ = true;  // the letterbox may have moved
  // SDL's software renderer draws into the window's own surface, which keeps its pixels from
  // one present to the next: a picture filling the window is drawn there, without a frame of
  // its own beside it. A new size may bring a new surface, so it is drawn whole again.
  if (rendererName() == "software" && viewport_->x() == 0 && viewport_->y() == 0 && viewport_->width() == ow &&
      viewport_->height() == oh) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    const bool resized = !intoWindow_ || frameWidth_ != ow || frameHeight_ != oh;
    intoWindow_ = true;
    frameWidth_ = ow;
    frameHeight_ = oh;
    rendered_ = false;
    if (resized && scene_) resizedAt_ = NowSeconds();
    TellFrameFormat();
    return;
  }
  if (intoWindow_) rendered_ = false;
  intoWindow_ = false;
  TellFrameFormat();
  if (frame_ && frameWidth_ == viewport_->width() && frameHeight_ == viewport_->height()) return;
  if (frame_) SDL_DestroyTexture(frame_);
  frameWidth_ = viewport_->width();
  frameHeight_ = viewport_->height();
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frameWidth_, frameHeight_);
  if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  rendered_ = false;
  if (scene_) resizedAt_ = NowSeconds();
}

void Backend::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  Log::Info(focused ? "window focus regained: game resumes" : "window focus lost: game pauses");
  engine_.SetApplicationFocus(focused);
  if (focusHandler_) focusHandler_(focused);
}

void Backend::StartNavigation(bool windowed) {
  engine_.System<FocusNavigator>().SetOverlayQuery([this] { return AdOverlay(engine_); });
  input_->SetFocusQuery([this] {
    const FocusNavigator* nav = engine_.FindSystem<FocusNavigator>();
    // Over a full-screen ad, A is never the press (a tap on the ad): it presses the focused close.
    return nav && (nav->hasFocus() || nav->overlayShown());
  });
  std::string why;
  if (windowed && !input_->StartGamepads(&why)) Log::Warning("no game controllers (" + why + "): keyboard, mouse and touch only");
}

void Backend::ApplySleepTimeout() {
  const bool allow = engine_.sleepTimeout > 0;
  if (allow == screenSaver_) return;
  screenSaver_ = allow;
  if (allow) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

bool Backend::PumpEvents() {
  if (!window_) return !closed_;
  ApplySleepTimeout();
  SDL_Event e;
  while (SDL_PollEvent(&e)) ProcessEvent(e);
  return !closed_;
}

void Backend::ProcessEvent(const SDL_Event& e) {
  if (placement_ && placement_->HandleEvent(e)) return;
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateView(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: SetVisible(false); break;
        case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; SetVisible(true); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetVisible(true); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: SetFocus(false); break;
    case SDL_APP_DIDENTERFOREGROUND: SetFocus(true); break;
    case SDL_RENDER_TARGETS_RESET: rendered_ = false; break;  // the frame's pixels are gone
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone: start the caches again (they refill on use).
      CreateGraphics();
      CreateAssetService();
      if (frame_) SDL_DestroyTexture(frame_);
      frame_ = nullptr;
      UpdateView();
      break;
    default:
      for (const InputEvent& ev : input_->Translate(e)) engine_.input().Queue(ev);
      break;
  }
}

void Backend::Render() {
  if (window_ && (!HasFrame() || !visible_)) return;  // hidden or minimized: nothing to show
  const double begun = NowSeconds();
  // While the window is being dragged to a new size, art keeps its old raster (drawn scaled)
  // and is rasterized again once the size has held still for a moment.
  if (resizedAt_ < 0 || NowSeconds() - resizedAt_ >= options_.resizeSettleSeconds) {
    resizedAt_ = -1;
    scene_->SetArtScale(0);
  } else if (rendered_ || textures_->artCount() > 0) {
    scene_->SetArtScale(textures_->scale());
  }
  // Placeholders are drawn over the scene: wherever the scene is drawn again, so are they.
  const std::vector<AdPlaceholder> ads = AdsOnScreen(engine_);
  const uint64_t adsPrint = Fingerprint(ads);
  std::vector<SDL_Rect> adAreas;
  const EngineConfig& cfg = engine_.config();
  const float sx = static_cast<float>(frameWidth_) / static_cast<float>(std::max(1, cfg.screenWidth));
  const float sy = static_cast<float>(frameHeight_) / static_cast<float>(std::max(1, cfg.screenHeight));
  for (const AdPlaceholder& p : ads) {
    const float top = (static_cast<float>(cfg.screenHeight) - (p.area.y + p.area.h)) * sy;
    const int x0 = static_cast<int>(std::floor(p.area.x * sx)) - 2, y0 = static_cast<int>(std::floor(top)) - 2;
    adAreas.push_back({x0, y0, static_cast<int>(std::ceil((p.area.x + p.area.w) * sx)) + 2 - x0,
                       static_cast<int>(std::ceil(top + p.area.h * sy)) + 2 - y0});
  }
  const bool first = framesDrawn_ == 0;
  const double now = engine_.time().realtimeSinceStartup;
  const bool holdDrift = window_ && options_.driftFramesPerSecond > 0 && drawnAt_ >= 0 &&
                         now - drawnAt_ < 1.0 / options_.driftFramesPerSecond - 1e-9;
  const std::string& active = engine_.scenes().active().name();
  // A scene loaded at the end of this frame has not started its behaviours yet: drawn now it
  // would show itself as built, before their Start set it up (the default background where the
  // player chose another, panels it hides). A window keeps its last frame for this one refresh
  // and draws the scene on the next, started. Only once per scene: a scene that starts something
  // new every frame is still drawn.
  const uint64_t frameCount = engine_.time().frameCount;
  if (window_ && rendered_ && active != drawnScene_ && engine_.startsPending() && heldAtFrame_ + 1 != frameCount) {
    heldAtFrame_ = frameCount;
    presented_ = false;
    return;
  }
  textures_->SetFrameTime(now);
  // A scene's first frame is drawn before its behaviours have started, its second after: what
  // only the first showed (a default a behaviour's Start replaced, a panel it hid) goes before
  // the second makes its pictures, as the old scene's went before the first made its own.
  if (active != drawnScene_ || (active == countedScene_ && sceneFrames_ == 1)) textures_->DropUnseenBeforeMaking();
  // The last scene's panels will not open over this one: what was held for them goes with it
  // (the reward screen's pictures, 13 MB, stayed behind the loading screen).
  if (active != drawnScene_) textures_->EndPanelHolds();
  // Where placeholders came, went or changed, the scene under them is drawn again.
  std::vector<SDL_Rect> adsMoved;
  if (rendered_ && adsPrint != shownAds_) {
    for (const std::vector<SDL_Rect>* list : {&shownAdAreas_, &adAreas}) {
      for (const SDL_Rect& r : *list) {
        if (r.w > 0 && r.h > 0) adsMoved.push_back(r);
      }
    }
  }
  const bool everything = !rendered_ || (adsPrint != shownAds_ && adsMoved.empty());
  const bool changed =
      scene_->DrawChanges(engine_, frame_, frameWidth_, frameHeight_, everything, adAreas, holdDrift, adsMoved);
  if (active != countedScene_) {
    countedScene_ = active;
    sceneFrames_ = 0;
  }
  ++sceneFrames_;
  if (changed) {
    drawnAt_ = now;
    ads_->Draw(engine_, frame_, frameWidth_, frameHeight_);
    rendered_ = true;
    shownAds_ = adsPrint;
    shownAdAreas_ = adAreas;
    ++framesDrawn_;
  } else {
    ++framesUnchanged_;
  }
  presented_ = window_ && (changed || exposed_);
  if (presented_) {
    ++framesPresented_;
    exposed_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (frame_) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      const SDL_Rect dst{viewport_->x(), viewport_->y(), viewport_->width(), viewport_->height()};
      SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    ReportFirstFrame();
  }
  droppedBytes_ += textures_->DropUnseen();
  TrimHeap(now);
  if (!audioTried_) {
    if (options_.audioInBackground) {
      StartAudio();
    } else {
      OpenAudio();
    }
    return;
  }
  if (audioOpening_.valid() && audioOpening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    AudioOpening opened = audioOpening_.get();
    TakeAudio(std::move(opened.mixer), opened.why);
  }
  // Between frames, never before the first is out: make one queued sound ahead of its first
  // play, and pictures of a scene being loaded while the frame has time to spare before the
  // next one is due.
  // What a loading scene's first frame would show is made ahead until that frame is drawn;
  // what it did not draw may never show.
  const std::string& scene = engine_.scenes().active().name();
  if (changed && scene != drawnScene_) {
    drawnScene_ = scene;
    assets_->DropPictureQueue();
  }
  if (first) return;
  assets_->WarmUp();
  if (assets_->picturesQueued() == 0 && assets_->laterQueued() == 0) return;
  const double period = frameSeconds_ > 0 ? frameSeconds_ : refreshSeconds_;
  const double due = window_ && nextFrameAt_ >= 0 ? nextFrameAt_ + period : begun + kHeadlessPictureTime;
  while (due - NowSeconds() >= kSpareForPicture && assets_->MakeNextPicture()) {
  }
  // Then what scripts asked for ahead (rasters made on a worker, uploaded here), in the time
  // left of the frame.
  bool busy = false;
  while (due - NowSeconds() >= kSpareForPicture && assets_->MakeNextLater(&busy) && !busy) {
  }
}

void Backend::TrimHeap(double now) {
  // Pictures under the own-mapping size leave free pages inside the heap when dropped, which
  // the C library keeps (only its top is given back by itself): they are handed back to the
  // system, at most once a second (a trim walks the whole heap, a few tenths of a millisecond).
  if (droppedBytes_ == 0 || (trimmedAt_ >= 0 && now - trimmedAt_ < kTrimSeconds)) return;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  droppedBytes_ = 0;
  trimmedAt_ = now;
}

void Backend::ReportFirstFrame() {
  const std::string& scene = engine_.scenes().active().name();
  if (scene == shownScene_) return;
  shownScene_ = scene;
  // On the system's monotonic clock, so a program that started this one can tell how long the
  // player waited for the scene.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  char line[160];
  std::snprintf(line, sizeof line, "first frame of scene \"%s\" shown at %.3f ms (monotonic), game time %.3f s", scene.c_str(), ms,
                engine_.time().time);
  Log::Info(line);
}

std::size_t Backend::picturesMakingAhead() const { return assets_ ? assets_->laterQueued() : 0; }

void Backend::LogFrameCounts() const {
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  char line[200];
  std::snprintf(line, sizeof line, "frames at %.3f ms (monotonic): %llu presented, %llu drawn, %llu unchanged%s", ms,
                static_cast<unsigned long long>(framesPresented_), static_cast<unsigned long long>(framesDrawn_),
                static_cast<unsigned long long>(framesUnchanged_), visible_ ? "" : ", hidden");
  Log::Info(line);
}

void Backend::WaitForNextFrame() {
  if (!window_) return;
  if (!visible_) {
    // Nothing is drawn: wake only now and then for events and the game's real-time waits.
    SDL_WaitEventTimeout(nullptr, 100);
    return;
  }
  const double now = NowSeconds();
  if (frameSeconds_ <= 0 && presented_) {  // the renderer waited for the display itself
    nextFrameAt_ = now;
    return;
  }
  const double period = frameSeconds_ > 0 ? frameSeconds_ : refreshSeconds_;
  nextFrameAt_ += period;
  if (nextFrameAt_ < now - period || nextFrameAt_ > now + period) nextFrameAt_ = now;  // fell behind, or started
  for (double t = now; t < nextFrameAt_; t = NowSeconds()) {
    const int ms = std::max(1, static_cast<int>(std::ceil((nextFrameAt_ - t) * 1000.0)));
    if (presented_) {
      SDL_Delay(static_cast<Uint32>(ms));
    } else if (SDL_WaitEventTimeout(nullptr, ms) == 1) {
      return;  // nothing moved, and an event came: it is handled at once
    }
  }
}

void Backend::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Log::Info(visible ? "window shown: drawing again" : "window hidden: drawing stops, sound pauses");
  if (mixer_) mixer_->SetPaused(!visible);
}

std::shared_ptr<Texture2D> Backend::CaptureFrame() {
  if (!rendered_) Render();
  if (window_ && !HasFrame()) return nullptr;
  auto tex = std::make_shared<Texture2D>();
  tex->width = frameWidth_;
  tex->height = frameHeight_;
  tex->rgba.resize(static_cast<std::size_t>(frameWidth_) * static_cast<std::size_t>(frameHeight_) * 4);
  SDL_SetRenderTarget(renderer_, frame_);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, tex->rgba.data(), frameWidth_ * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  if (rc != 0) {
    Log::Error(std::string("frame could not be read back: ") + SDL_GetError());
    return nullptr;
  }
  for (std::size_t i = 3; i < tex->rgba.size(); i += 4) tex->rgba[i] = 255;  // the screen is opaque
  return tex;
}

bool Backend::SaveScreenshot(const std::string& pngPath) {
  if (!rendered_) Render();
  if (window_ && !HasFrame()) return false;
  // The frame is read back a band at a time straight into the encoder: no copy of it is made.
  std::string readError;
  const PngEncoder::RowReader read = [this, &readError](int y, int rows, uint8_t* pixels, int pitch) {
    const SDL_Rect band{0, y, frameWidth_, rows};
    // Read in the frame's own format (a plain copy), then put the bytes in RGBA order here, in
    // a loop the compiler vectorizes.
    if (SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) != 0) {
      readError = SDL_GetError();
      return false;
    }
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 is B, G, R, A in memory here");
    for (int r = 0; r < rows; ++r) {
      uint8_t* p = pixels + static_cast<std::ptrdiff_t>(r) * pitch;
      for (int x = 0; x < frameWidth_; ++x, p += 4) {
        const uint8_t b = p[0], red = p[2];
        p[0] = red;
        p[2] = b;
        p[3] = 255;  // the screen is opaque
      }
    }
    return true;
  };
  SDL_SetRenderTarget(renderer_, frame_);
  std::string why;
  const bool written = PngEncoder::WriteFile(pngPath, frameWidth_, frameHeight_, read, &why);
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!readError.empty()) {
    Log::Error(std::string("frame could not be read back: ") + readError);
    return false;
  }
  if (!written) {
    Log::Error("screenshot not written to " + pngPath + ": " + why);
    return false;
  }
  return true;
}

std::string Backend::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
  return info.name;
}

double Backend::NowSeconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace fp::sdl
