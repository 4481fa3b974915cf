/*
 * Plays the part of an ad SDK in real time. Calls from the SDK change what is on screen at once,
 * but their callbacks are queued by Post. Frame then drives everything: it sets the clock, handles
 * the pointer, advances the full-screen ad and finally runs the queued callbacks that are due. The
 * clock moves only in Frame, so delays count from the latest frame.
 */
#include "platform/sdk/AdSimulator.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fp {
namespace {

constexpr float kCloseSize = 120;
constexpr float kCloseMargin = 40;

}  // namespace

AdSimulator::AdSimulator(std::string network, uint32_t seed) : network_(std::move(network)), random_(seed) {}

// A negative delay counts as zero. The order number keeps posts with the same due time in the
// order they were made.
void AdSimulator::Post(double delay, std::function<void()> fn) {
  posted_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(fn)});
}

// The outcome is fixed here, so a later Configure does not alter a load already waiting. A unit
// listed as failing skips the fill draw, which shifts the random sequence for later loads.
void AdSimulator::Load(AdFormat format, const std::string& unit, int noFillCode, std::function<void(int)> done) {
  const AdFormatBehaviour& b = behaviour_.For(format);
  int code = 0;
  if (b.Fails(unit) || static_cast<double>(random_.Value()) >= b.fillRate) {
    code = b.errorCodes.empty() ? noFillCode
                                : b.errorCodes[static_cast<std::size_t>(random_.Range(0, static_cast<int>(b.errorCodes.size())))];
    if (code == 0) code = noFillCode;  // 0 means a fill: a configured 0 still fails
  }
  Post(b.loadLatency, [done = std::move(done), code] { done(code); });
}

bool AdSimulator::DrawShowFailure(AdFormat format) {
  const double rate = behaviour_.For(format).showFailRate;
  // A rate of zero takes no draw and so leaves the random sequence as it was.
  return rate > 0 && static_cast<double>(random_.Value()) < rate;
}

bool AdSimulator::ShowFullScreen(AdFormat format, const std::string& unit, bool testAd, FullScreenCallbacks callbacks) {
  if (showing_) return false;
  Showing s;
  s.view.format = format;
  s.view.network = network_;
  s.view.unit = unit;
  s.view.testAd = testAd;
  s.view.area = {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  // Top right corner, as the origin is at the bottom left: on a 1080 by 1920 screen the button
  // starts at (920, 1760).
  s.view.closeButton = {static_cast<float>(screenWidth) - kCloseSize - kCloseMargin,
                        static_cast<float>(screenHeight) - kCloseSize - kCloseMargin, kCloseSize, kCloseSize};
  s.view.length = behaviour_.For(format).adLength;
  s.view.closeAfter = behaviour_.For(format).closeDelay;
  s.view.backgroundRgb = format == AdFormat::Rewarded ? 0x3b2466 : format == AdFormat::AppOpen ? 0x17424a : 0x202a44;
  // Copied before the callbacks are moved into the showing ad below.
  if (callbacks.shown) Post(0, callbacks.shown);
  Log::Info("ads: " + network_ + " shows its " + AdFormatName(format) + " ad (" + unit + ")");
  s.callbacks = std::move(callbacks);
  showing_ = std::move(s);
  return true;
}

void AdSimulator::Close() {
  if (!showing_) return;
  // Taken out first, because the reset destroys the callbacks. When `closed` runs the slot is
  // already empty, so the handler can show the next ad.
  std::function<void()> closed = std::move(showing_->callbacks.closed);
  showing_.reset();
  if (closed) Post(0, std::move(closed));
}

bool AdSimulator::PressClose() {
  if (!showing_ || !showing_->view.closeOffered()) return false;
  Close();
  return true;
}

bool AdSimulator::PressAd() {
  if (!showing_) return false;
  if (showing_->callbacks.clicked) Post(0, showing_->callbacks.clicked);
  return true;
}

// The pointer holds only until banners_ next gains or loses an element.
AdSimulator::Banner* AdSimulator::FindBanner(int id) {
  for (Banner& b : banners_) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

void AdSimulator::PlaceBanner(int id, const std::string& unit, AdRect area, uint32_t rgb, bool testAd) {
  // Removing any earlier banner keeps identifiers unique, which FindBanner relies on. The new one
  // starts hidden, even if the one it replaces was visible.
  RemoveBanner(id);
  Banner b{id, {}, false};
  b.view.format = AdFormat::Banner;
  b.view.network = network_;
  b.view.unit = unit;
  b.view.testAd = testAd;
  b.view.area = area;
  b.view.backgroundRgb = rgb;
  banners_.push_back(std::move(b));
}

void AdSimulator::SetBannerArea(int id, AdRect area) {
  if (Banner* b = FindBanner(id)) b->view.area = area;
}

void AdSimulator::SetBannerColour(int id, uint32_t rgb) {
  if (Banner* b = FindBanner(id)) b->view.backgroundRgb = rgb;
}

void AdSimulator::SetBannerVisible(int id, bool visible) {
  if (Banner* b = FindBanner(id)) b->visible = visible;
}

void AdSimulator::RemoveBanner(int id) {
  std::erase_if(banners_, [id](const Banner& b) { return b.id == id; });
}

bool AdSimulator::BannerVisible(int id) const {
  return std::any_of(banners_.begin(), banners_.end(), [id](const Banner& b) { return b.id == id && b.visible; });
}

// Once a press has started on a banner, each frame is captured up to and including the release,
// even if the pointer leaves the strip. A release elsewhere ends the press without a tap.
void AdSimulator::BannerInput(InputState& in) {
  auto onBanner = [&](Vector2 at) {
    return std::any_of(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.visible && b.view.area.Contains(at); });
  };
  if (in.down() && !in.downIsKeyPress() && onBanner(in.position())) bannerPress_ = true;
  if (!bannerPress_) return;
  if (in.up()) {
    bannerPress_ = false;
    if (!in.upIsCancel() && onBanner(in.position())) {
      ++bannerTaps_;
      Log::Info("ads: " + network_ + " banner tapped");
    }
  }
  in.CaptureFrame();
}

void AdSimulator::Frame(Engine& engine) {
  now_ = engine.time().realtimeSinceStartup;
  InputState& in = engine.input();
  if (showing_) {
    if (in.up() && !in.upIsKeyPress()) {  // holding Space is the game's press, never a tap on the ad
      if (showing_->view.closeOffered() && showing_->view.closeButton.Contains(in.position())) Close();
      else PressAd();
    }
    in.CaptureFrame();
    // Forgets a banner press that the ad interrupted, so its release cannot count as a tap after
    // the ad has gone.
    bannerPress_ = false;
  } else {
    BannerInput(in);
  }
  // Checked again because the press above may have closed the ad.
  if (showing_) {
    AdPlaceholder& v = showing_->view;
    v.elapsed += static_cast<double>(engine.time().unscaledDeltaTime);
    // The reward is posted before the automatic close below, so with equal due times `reward` runs
    // ahead of `closed`. The flag keeps it to one grant per ad.
    if (v.format == AdFormat::Rewarded && !v.rewardEarned && v.elapsed >= v.length) {
      v.rewardEarned = true;
      if (showing_->callbacks.reward) Post(0, showing_->callbacks.reward);
    }
    if (autoClose && v.elapsed >= v.length) Close();
  }
  // Posts made while these run wait for the next frame.
  std::vector<Posted> due;
  std::vector<Posted> later;
  // Splitting the queue first lets callbacks call Post without disturbing the list being run.
  // Zero-delay posts made earlier in this frame are already due and run now.
  for (Posted& p : posted_) (p.due <= now_ ? due : later).push_back(std::move(p));
  posted_ = std::move(later);
  std::sort(due.begin(), due.end(), [](const Posted& a, const Posted& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Posted& p : due) p.fn();
}

// Returns copies, with the full-screen ad last so that drawing in order puts it on top.
std::vector<AdPlaceholder> AdSimulator::OnScreen() const {
  std::vector<AdPlaceholder> out;
  for (const Banner& b : banners_) {
    if (b.visible) out.push_back(b.view);
  }
  if (showing_) out.push_back(showing_->view);
  return out;
}

}  // namespace fp
