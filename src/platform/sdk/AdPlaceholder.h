#pragma once
// AdPlaceholder: what a simulated ad SDK has on screen, for the renderer to draw over the game.
// Rectangles are in logical screen pixels with the origin at the bottom left, like input.
// A full-screen placeholder covers the screen and has a close button; a banner is a strip.
#include <cstdint>
#include <string>

#include "platform/engine/Math.h"
#include "platform/sdk/AdSdkConfig.h"

namespace fp {

struct AdRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct AdPlaceholder {
  AdFormat format = AdFormat::Interstitial;
  std::string network;  // the SDK's name, printed on the placeholder
  std::string unit;     // the unit identifier that served it
  bool testAd = false;  // served from one of the SDK's test unit identifiers
  AdRect area;
  AdRect closeButton;   // empty for banners
  double length = 0;    // seconds the ad runs
  double elapsed = 0;
  double closeAfter = 0;  // seconds the ad runs before its close button shows
  bool rewardEarned = false;
  uint32_t backgroundRgb = 0x202a44;

  bool fullScreen() const { return format != AdFormat::Banner; }
  // Whether the close button is on screen (offered) now.
  bool closeOffered() const { return fullScreen() && elapsed >= closeAfter; }
  double SecondsLeft() const { return elapsed >= length ? 0 : length - elapsed; }
};

}  // namespace fp
