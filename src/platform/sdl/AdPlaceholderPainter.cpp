/*
 * Paints the placeholders of both simulated ad SDKs over a frame that is already drawn. Draw
 * gathers them, works out the scale from logical screen units to frame pixels, then paints banners
 * and after them full-screen ads. ToFrame, Label and the two ad painters read that scale from
 * members, so they give right sizes only once Draw has set it. Shapes all go through Fill, and
 * text comes as textures from the TextCache.
 */
#include "platform/sdl/AdPlaceholderPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/sdk/AdPlaceholder.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "platform/sdl/TextCache.h"

namespace fp::sdl {
namespace {

// Colours are 0xRRGGBB: 0xffd23f is red 255, green 210, blue 63.
constexpr unsigned kWarningYellow = 0xffd23f;
constexpr unsigned kWhite = 0xffffff;
constexpr unsigned kInk = 0x111111;

const char* FormatTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial ad";
    case AdFormat::Rewarded: return "Rewarded video ad";
    case AdFormat::AppOpen: return "App-open ad";
    case AdFormat::Banner: return "Banner ad";
  }
  return "Ad";
}

}  // namespace

// Logical y runs up from the bottom and frame y runs down, so the box's top edge, y + h, becomes
// its frame y. With a 1920 high screen drawn at half scale, a strip at y = 0 with h = 150 lands at
// (1920 - 150) * 0.5 = 885 and is 75 high, ending at 960, the frame's bottom.
AdPlaceholderPainter::Box AdPlaceholderPainter::ToFrame(float x, float y, float w, float h) const {
  return {x * sx_, (logicalHeight_ - (y + h)) * sy_, w * sx_, h * sy_};
}

void AdPlaceholderPainter::Fill(const Box& b, unsigned rgb, unsigned char alpha) {
  // Blend mode and colour are set on every call, so no fill depends on what was drawn before. The
  // Uint8 casts below keep just the low byte of each shifted value.
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
                         alpha);
  const SDL_FRect r{b.x, b.y, b.w, b.h};
  SDL_RenderFillRectF(renderer_, &r);
}

// The four strips lie inside the box, so the outline never spills over its edge. They overlap at
// the corners, which does not show because they are opaque.
void AdPlaceholderPainter::Frame(const Box& b, float t, unsigned rgb) {
  Fill({b.x, b.y, b.w, t}, rgb);
  Fill({b.x, b.y + b.h - t, b.w, t}, rgb);
  Fill({b.x, b.y, t, b.h}, rgb);
  Fill({b.x + b.w - t, b.y, t, b.h}, rgb);
}

void AdPlaceholderPainter::Label(const char* text, float cx, float cy, float refSize, unsigned rgb, bool bold) {
  // Text scales with the frame's height alone and stops shrinking at 6 pixels: size 40 gives 20 at
  // half scale, but at a tenth it would give 4 and is raised to 6.
  const int px = std::max(6, static_cast<int>(std::lround(refSize * sy_)));
  const TextLayout* layout = texts_.Get(text, px, bold, false, 0, TextAlign::Center);
  if (!layout || !layout->fill) return;
  // The texture belongs to the cache, and SDL keeps a colour modulation until it is changed, so
  // the tint is set before each copy.
  SDL_SetTextureColorMod(layout->fill.texture, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb));
  SDL_SetTextureBlendMode(layout->fill.texture, SDL_BLENDMODE_BLEND);
  const SDL_FRect dst{cx - static_cast<float>(layout->fill.width) / 2, cy - static_cast<float>(layout->fill.height) / 2,
                      static_cast<float>(layout->fill.width), static_cast<float>(layout->fill.height)};
  SDL_RenderCopyF(renderer_, layout->fill.texture, nullptr, &dst);
}

void AdPlaceholderPainter::DrawBanner(const AdPlaceholder& ad) {
  const Box b = ToFrame(ad.area.x, ad.area.y, ad.area.w, ad.area.h);
  Fill(b, ad.backgroundRgb);
  // At least one pixel, so the border survives in a small window.
  Frame(b, std::max(1.0f, 4 * sy_), kWarningYellow);
  // The "Ad" badge on the left, then what it is.
  const float badge = b.h * 0.55f;
  // Sizes follow the strip's height: a strip 150 pixels high gets a badge 82.5 high and 107.25
  // wide, 37.5 from the left. The label's 0.65 is half of the 1.3 width factor, which centres it.
  Fill({b.x + b.h * 0.25f, b.y + (b.h - badge) / 2, badge * 1.3f, badge}, kWarningYellow);
  Label("Ad", b.x + b.h * 0.25f + badge * 0.65f, b.y + b.h / 2, 40, kInk);
  const std::string line = std::string(ad.testAd ? "TEST AD  (test unit)" : "TEST AD") + "  \xc2\xb7  " + ad.network;
  Label(line.c_str(), b.x + b.w / 2 + badge * 0.5f, b.y + b.h * 0.36f, 40, kWhite);
  Label(("banner  " + ad.unit).c_str(), b.x + b.w / 2 + badge * 0.5f, b.y + b.h * 0.72f, 28, 0xc8d0dc, false);
}

void AdPlaceholderPainter::DrawFullScreen(const AdPlaceholder& ad) {
  const Box all = ToFrame(ad.area.x, ad.area.y, ad.area.w, ad.area.h);
  Fill(all, ad.backgroundRgb);
  // Warning stripes across the top and bottom edges: unmistakably not the game.
  const float stripe = 60 * sy_, step = 120 * sx_;
  for (float x = all.x - step; x < all.x + all.w; x += step) {
    Fill({x, all.y, step / 2, stripe}, kWarningYellow);
    Fill({x + step / 2, all.y + all.h - stripe, step / 2, stripe}, kWarningYellow);
  }
  const float cx = all.x + all.w / 2, midY = all.y + all.h / 2;
  // Centred on the area's middle, 420 units to each side. For a 1080 x 1920 area at scale 1 the
  // card is 900 wide and runs from y = 540 to 1380; the text offsets below count from its top.
  const Box card{all.x + 90 * sx_, midY - 420 * sy_, all.w - 180 * sx_, 840 * sy_};
  Fill(card, 0x000000, 90);
  Frame(card, 6 * sy_, kWarningYellow);
  Label("TEST AD", cx, card.y + 150 * sy_, 150, kWarningYellow);
  Label(FormatTitle(ad.format), cx, card.y + 300 * sy_, 64, kWhite);
  Label(("served by " + ad.network + (ad.testAd ? " (test unit)" : "")).c_str(), cx, card.y + 400 * sy_, 40, 0xd8dde6,
        false);
  Label(("unit " + ad.unit).c_str(), cx, card.y + 460 * sy_, 36, 0xaab3c2, false);

  // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when the time is over.
  const int secondsLeft = static_cast<int>(std::ceil(ad.SecondsLeft()));
  std::string status, hint;
  if (ad.format == AdFormat::Rewarded) {
    status = ad.rewardEarned ? "Reward earned" : "Reward in " + std::to_string(secondsLeft) + " s";
    hint = ad.rewardEarned ? "close the ad to go back" : "closing it now gives no reward";
  } else {
    status = secondsLeft > 0 ? "Ad ends in " + std::to_string(secondsLeft) + " s" : "Close the ad to go back";
  }
  Label(status.c_str(), cx, card.y + 570 * sy_, 48, ad.rewardEarned ? 0x8be28b : kWhite);
  if (!hint.empty()) Label(hint.c_str(), cx, card.y + 630 * sy_, 34, 0xd8dde6, false);
  // Progress of the ad's run.
  const Box bar{card.x + 80 * sx_, card.y + 700 * sy_, card.w - 160 * sx_, 28 * sy_};
  Fill(bar, 0x3a3f4b);
  // An ad without a length shows a full bar and avoids the division by zero; the clamp keeps the
  // bar inside its box once elapsed passes length. 7.5 of 30 seconds fills a quarter.
  const double progress = ad.length > 0 ? std::clamp(ad.elapsed / ad.length, 0.0, 1.0) : 1.0;
  Fill({bar.x, bar.y, bar.w * static_cast<float>(progress), bar.h}, kWarningYellow);
  if (ad.format == AdFormat::Rewarded && !ad.rewardEarned) {
    // Sits below the card, whose bottom edge is at midY + 420.
    Label(std::to_string(secondsLeft).c_str(), cx, midY + 640 * sy_, 200, kWhite);
  }
  // The close button, or until it shows, the seconds it still takes.
  const Box close = ToFrame(ad.closeButton.x, ad.closeButton.y, ad.closeButton.w, ad.closeButton.h);
  if (ad.closeOffered()) {
    Fill(close, 0xf4f4f4);
    Frame(close, 4 * sy_, kInk);
    Label("X", close.x + close.w / 2, close.y + close.h / 2, 72, kInk);
  } else {
    Fill(close, 0x000000, 110);
    // Never below 1, so the countdown cannot read 0 while the button is still withheld. With
    // closeAfter 5 and elapsed 3.4 it shows 2.
    const int wait = std::max(1, static_cast<int>(std::ceil(ad.closeAfter - ad.elapsed)));
    Label(std::to_string(wait).c_str(), close.x + close.w / 2, close.y + close.h / 2, 56, 0xd8dde6);
  }
}

void AdPlaceholderPainter::Draw(Engine& engine, SDL_Texture* frame, int width, int height) {
  std::vector<AdPlaceholder> all;
  if (MediationSdk* m = engine.FindSystem<MediationSdk>()) {
    for (AdPlaceholder& p : m->simulator().OnScreen()) all.push_back(std::move(p));
  }
  if (SecondNetworkSdk* s = engine.FindSystem<SecondNetworkSdk>()) {
    for (AdPlaceholder& p : s->simulator().OnScreen()) all.push_back(std::move(p));
  }
  // Leaves before the render target is touched, so a frame without ads keeps the renderer's state.
  if (all.empty()) return;
  const EngineConfig& cfg = engine.config();
  // The lower bound of 1 here and for the width keeps a zero-sized config from dividing by zero.
  logicalHeight_ = static_cast<float>(std::max(1, cfg.screenHeight));
  sx_ = static_cast<float>(width) / static_cast<float>(std::max(1, cfg.screenWidth));
  sy_ = static_cast<float>(height) / logicalHeight_;
  // A null frame selects the renderer's default target, which Backend uses when it draws straight
  // into the window's or the offscreen surface. The target stays set on return.
  SDL_SetRenderTarget(renderer_, frame);
  // Banners first: a full-screen ad covers them.
  for (const AdPlaceholder& p : all) {
    if (!p.fullScreen()) DrawBanner(p);
  }
  bool fullScreen = false;
  for (const AdPlaceholder& p : all) {
    if (p.fullScreen()) DrawFullScreen(p);
    fullScreen = fullScreen || p.fullScreen();
  }
  // Drawn once, after every ad, so that no ad paints over the ring.
  if (fullScreen) focusRing_.DrawOnOverlay(engine, width, height);
}

}  // namespace fp::sdl
