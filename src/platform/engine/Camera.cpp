/*
 * Converts between logical screen pixels and world units from the current engine's config alone,
 * so every call needs a running engine.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"

namespace fp {

float Camera::orthographicSize() { return Engine::Current().config().orthographicSize; }

Vector2 Camera::screenSize() {
  const EngineConfig& c = Engine::Current().config();
  return {static_cast<float>(c.screenWidth), static_cast<float>(c.screenHeight)};
}

// Height alone sets the scale: the defaults give 1920 / (2 * 10) = 96 pixels per unit.
float Camera::pixelsPerUnit() { return screenSize().y / (2 * orthographicSize()); }

// The screen centre maps to the origin and the z passed in is dropped; with the defaults (1080,
// 960) gives (5.625, 0, 0).
Vector3 Camera::ScreenToWorldPoint(Vector3 s) {
  const Vector2 size = screenSize();
  const float ppu = pixelsPerUnit();
  return {(s.x - size.x / 2) / ppu, (s.y - size.y / 2) / ppu, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) {
  const Vector2 size = screenSize();
  const float ppu = pixelsPerUnit();
  return {w.x * ppu + size.x / 2, w.y * ppu + size.y / 2, 0};
}

int Screen::width() { return Engine::Current().config().screenWidth; }
int Screen::height() { return Engine::Current().config().screenHeight; }
int Screen::sleepTimeout() { return Engine::Current().sleepTimeout; }
void Screen::set_sleepTimeout(int value) { Engine::Current().sleepTimeout = value; }

}  // namespace fp
