#pragma once
// Backend: the SDL2 platform layer of one running game: the window (or an offscreen frame
// when headless), the renderer, input, audio and screenshots.
//
// Implemented features:
//  [X] Window: portrait, resizable, high-DPI; the logical screen (EngineConfig screenWidth x
//      screenHeight) letterboxed into it at the display's full resolution. Drawn by the GPU,
//      or by SDL's software renderer into the window's shared memory where OpenGL itself would
//      be drawn by the CPU (llvmpipe and the like) or is missing.
//  [X] Headless: software rendering into an offscreen frame of the logical size, used when
//      asked or when there is no display (logged once).
//  [X] Pictures: named pictures of the asset source rasterized at the display resolution
//      (again after a resize, once the size holds still), run-time textures uploaded on use.
//  [X] Input: mouse and touch (several fingers) into the engine's input queue; Escape and
//      the Android back key arrive as Escape, Space (the press), Return, the arrows and Tab as
//      themselves. Game controllers (hot-plugged, in a window) drive the press, the back key
//      and the keyboard focus (FocusNavigator), whose ring the renderer draws.
//  [X] Sound: the asset source's sounds, mixed by the game on SDL's audio callback; silent (the
//      engine's recording audio) without an audio device (logged once). A window opens the
//      device after its first frame, on a worker thread, and takes it over between two frames
//      once it is open.
//  [X] Pacing: frames capped at the display's refresh rate; none drawn while hidden or
//      minimized (sound paused). Only changed areas are drawn; unchanged frames are not
//      presented; slow idle drifts are drawn a few times a second.
//  [X] The first frame presented of each scene is logged with the monotonic clock's time.
//  [X] Focus: lost and regained focus reach the engine (and the focus handler).
//  [X] Window state: size, position and full screen kept in a file between runs (F11 and
//      Alt+Enter switch full screen); the title and icon the app hands in.
//  [X] Screen sleep: off while the backend lives, unless the game sets a positive
//      Engine::sleepTimeout (the system's screen saver then decides).
//  [X] Vibration: a haptic device, when the window has one, replaces the recorded vibration.
//  [X] Screenshots: the last frame as a PNG file or as RGBA pixels.
//  [ ] Text input, several windows.
//
// The app drives it; the asset source and the engine must outlive it:
//
//   auto backend = sdl::Backend::Create(engine, assets, options);
//   while (backend->PumpEvents()) { engine.Tick(dt); backend->Render(); }
//   backend->SaveScreenshot("shot.png");
//
// While it lives the backend is the engine's AssetService (scene loads prepare textures and
// sounds) and, with a device, its AudioService.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace fp {
class AssetSource;
class Engine;
struct Texture2D;
}  // namespace fp

namespace fp::sdl {

class TextureCache;
class TextCache;
class SceneRenderer;
class AdPlaceholderPainter;
class InputMapper;
class MixerAudioService;
class BackendAssetService;
class Viewport;
class WindowPlacement;

struct BackendOptions {
  bool headless = false;  // no window: render offscreen at the logical size
  // Offscreen frames without alpha (XRGB8888), as a window's surface on X11 is drawn.
  bool headlessWithoutAlpha = false;
  int windowWidth = 540;  // window size in screen points
  int windowHeight = 960;
  bool vsync = true;
  bool audio = true;
  std::string title = "fruitpress";
  std::shared_ptr<const Texture2D> icon;  // the window's icon (RGBA), if any
  // Where the window's size, position and full-screen state are kept between runs (empty:
  // not kept). F11 and Alt+Enter switch full screen either way.
  std::filesystem::path windowStateFile;
  std::string videoDriver;  // forces an SDL video driver (empty: SDL's choice)
  std::string audioDriver;  // forces an SDL audio driver (empty: SDL's choice)
  // Open the audio device on a worker thread after the first frame, taken over between frames
  // once it is open, instead of while the backend is created (a window always does).
  bool audioInBackground = false;
  // After a window resize, art keeps its old raster until the size held this long (seconds).
  double resizeSettleSeconds = 0.3;
  // A window draws frames whose only change is a drift (slow idle loops, see SceneRenderer)
  // at most this often (per second of real time); every other change is drawn on its frame.
  double driftFramesPerSecond = 6;
  // A picture no frame has drawn for this long (seconds of real time) is dropped, and made
  // again if it shows again; 0 keeps pictures until an unload (see TextureCache).
  double unseenArtSeconds = 1.5;  // TextureCache::kUnseenSeconds
};

class Backend {
 public:
  // Null only if not even offscreen rendering can start (logged).
  static std::unique_ptr<Backend> Create(Engine& engine, const AssetSource& assets, const BackendOptions& options = {});
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Window and input events into the engine's input queue; false once the window closed.
  bool PumpEvents();
  // One event from an app that polls SDL itself (PumpEvents does this for each event).
  void ProcessEvent(const SDL_Event& event);
  // Draws the engine's live scenes as they are now and shows them: only the areas that
  // changed are drawn again, and a frame that would look the same as the one shown is
  // neither drawn nor presented.
  void Render();
  // Waits until the next frame is due: the display's refresh when the renderer does not wait
  // for it or nothing new was shown (input wakes it early); about a tenth of a second while
  // the window is hidden or minimized.
  void WaitForNextFrame();
  // The next Render draws the whole frame, changed or not.
  void RedrawAll() { rendered_ = false; }
  // Frames Render drew, and frames it found unchanged and left as they were.
  uint64_t framesDrawn() const { return framesDrawn_; }
  uint64_t framesUnchanged() const { return framesUnchanged_; }
  // Frames a window put on the screen (drawn ones, and the last one shown again when exposed).
  uint64_t framesPresented() const { return framesPresented_; }
  // Logs the three counts with the monotonic clock's time, for a program watching this one.
  void LogFrameCounts() const;
  bool visible() const { return visible_; }
  // Pictures still to be made (or uploaded) of what a script asked to have made ahead.
  std::size_t picturesMakingAhead() const;
  // The last rendered frame (rendering one first if there is none) as a PNG file.
  bool SaveScreenshot(const std::string& pngPath);
  // The last rendered frame as RGBA pixels (the logical screen at display resolution).
  std::shared_ptr<Texture2D> CaptureFrame();
  // Monotonic seconds since the backend started, for the app's frame timing.
  double NowSeconds() const;

  bool headless() const { return window_ == nullptr; }
  // SDL's name of the renderer in use ("opengl", "software", ...).
  std::string rendererName() const;
  // Whether the window's frame is drawn straight into the window's own surface.
  bool drawsIntoWindow() const { return intoWindow_; }
  // Whether an OpenGL renderer string (GL_RENDERER) names one drawn by the CPU: a window then
  // draws with SDL's software renderer.
  static bool IsSoftwareRasterizer(std::string_view glRenderer);
  // Whether the device folder (/dev) has a GPU's device node (a DRM card or render node, or an
  // NVIDIA, Mali or Vivante device). Without one OpenGL could only be drawn by the CPU, so a
  // window does not try it: opening it would load the driver and its compiler (about 50 MB
  // resident) only to be put aside.
  static bool HasGpuDevice(const std::filesystem::path& devices = "/dev");
  bool audible() const { return mixer_ != nullptr; }
  // Waits until an audio device being opened in the background is open (or known missing);
  // the next Render takes it over.
  void WaitForAudioDevice();
  // Whether the window has the focus; the handler hears every change (lost: pause).
  bool focused() const { return focused_; }
  void SetFocusHandler(std::function<void(bool focused)> handler) { focusHandler_ = std::move(handler); }

  SDL_Window* window() const { return window_; }  // null when headless
  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  const SceneRenderer& sceneRenderer() const { return *scene_; }
  SceneRenderer& sceneRenderer() { return *scene_; }
  TextureCache& textures() { return *textures_; }
  const TextCache& texts() const { return *texts_; }
  MixerAudioService* mixer() { return mixer_.get(); }

 private:
  Backend(Engine& engine, const AssetSource& assets, BackendOptions options);
  bool OpenWindow(std::string* error);
  bool OpenHeadless();
  void CloseVideo();
  void CreateGraphics();
  void CreateAssetService();
  void OpenAudio();
  void StartAudio();
  void TakeAudio(std::unique_ptr<MixerAudioService> mixer, const std::string& why);
  void SetVisible(bool visible);
  void UpdateView();
  // Tells the texture cache the format of the surface frames are drawn straight onto.
  void TellFrameFormat();
  void SetFocus(bool focused);
  void ApplySleepTimeout();
  void ReportFirstFrame();
  // Gives the heap's free pages back after pictures were dropped (at most once a second).
  void TrimHeap(double now);
  void StartNavigation(bool windowed);

  Engine& engine_;
  const AssetSource& source_;
  BackendOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless frame
  SDL_Texture* frame_ = nullptr;    // windowed frame (the letterboxed picture)
  // The window's frame is drawn straight into the window's own surface (SDL's software
  // renderer, the picture filling the window): there is no frame_ then.
  bool intoWindow_ = false;
  bool HasFrame() const { return frame_ || intoWindow_; }
  bool videoSubsystem_ = false;
  std::unique_ptr<Viewport> viewport_;
  std::unique_ptr<WindowPlacement> placement_;
  std::unique_ptr<InputMapper> input_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<AdPlaceholderPainter> ads_;  // the simulated ad SDKs' placeholders, over the scene
  std::unique_ptr<MixerAudioService> mixer_;
  struct AudioOpening {
    std::unique_ptr<MixerAudioService> mixer;
    std::string why;  // when there is none
  };
  std::future<AudioOpening> audioOpening_;  // the device being opened on a worker thread
  std::unique_ptr<BackendAssetService> assets_;
  std::function<void(bool)> focusHandler_;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool focused_ = true;
  bool closed_ = false;
  bool screenSaver_ = false;  // whether the system screen saver is allowed
  bool rendered_ = false;
  bool audioTried_ = false;
  uint64_t framesDrawn_ = 0;
  uint64_t framesUnchanged_ = 0;
  uint64_t framesPresented_ = 0;
  uint64_t shownAds_ = 0;    // the ad placeholders drawn last, as a hash
  std::vector<SDL_Rect> shownAdAreas_;  // and the frame pixels they cover
  double drawnAt_ = -1;      // the engine's real time of the last frame drawn
  std::size_t droppedBytes_ = 0;  // of pictures dropped since the heap was last trimmed
  double trimmedAt_ = -1;         // the engine's real time the heap was last trimmed
  std::string shownScene_;   // the active scene of the last frame presented
  std::string drawnScene_;   // the active scene of the last frame drawn
  uint64_t heldAtFrame_ = 0;  // the engine frame a just-loaded scene's unstarted frame was held back at
  std::string countedScene_;  // the active scene of the last frame looked over, and how many
  uint64_t sceneFrames_ = 0;  // of its frames were looked over in a row
  bool presented_ = false;   // the last Render showed a frame
  bool exposed_ = false;     // the window needs the last frame shown again
  double refreshSeconds_ = 1.0 / 60;  // the display's refresh period
  bool visible_ = true;      // not hidden or minimized
  double nextFrameAt_ = -1;  // NowSeconds the next frame is due, for pacing without vsync
  double frameSeconds_ = 0;  // the display's refresh period when the renderer does not wait for it
  bool haptic_ = false;  // a haptic device took over the vibration service
  double resizedAt_ = -1;  // NowSeconds of the last size change still settling, or -1
  uint64_t startCounter_ = 0;
};

}  // namespace fp::sdl
