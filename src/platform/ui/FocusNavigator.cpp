/*
 * Moves a keyboard focus among buttons and clicks the focused one. Each frame AfterInput asks the
 * overlay query what covers the UI, then either gives the frame to OverlayInput or rechecks the
 * focused button and works out a step from a fresh or repeating key. Move gathers the candidates
 * anew for that step and lets Next choose, by reading order for Tab or by Nearest for arrows.
 * Rectangles are in screen pixels with y growing upwards, so a top edge is y + height.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace fp {
namespace {

constexpr KeyCode kNavigationKeys[] = {KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right, KeyCode::Tab,
                                       KeyCode::BackTab};

void CollectButtons(GameObject& go, std::vector<Button*>& out) {
  if (!go.activeInHierarchy()) return;
  if (auto* b = go.GetComponent<Button>(); b && b->IsInteractable()) out.push_back(b);
  for (Transform* t : go.transform().children()) {
    if (t->gameObject().GetComponent<Canvas>()) continue;  // a nested canvas is a layer of its own
    CollectButtons(t->gameObject(), out);
  }
}

bool Inside(const Rect& r, Vector2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

// The centre stands for the whole button. The bounds and cover tests come first because ButtonAt
// is the costly one: it walks the canvases again, and rejects a button with something else on top
// of its centre.
bool Reachable(Button& b, const EventSystem& events, const std::vector<Rect>& covers) {
  const Vector2 c = FocusNavigator::ScreenRect(b).center();
  if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width()) || c.y > static_cast<float>(Screen::height())) {
    return false;
  }
  if (std::any_of(covers.begin(), covers.end(), [c](const Rect& r) { return Inside(r, c); })) return false;
  return events.ButtonAt(c) == &b;
}

// Reading order: rows from the top of the screen down, each row left to right. A button joins
// a row when its centre lies within the height of the row's first button.
std::vector<Button*> ReadingOrder(const std::vector<Button*>& buttons) {
  struct Item {
    Button* button;
    Rect rect;
  };
  std::vector<Item> items;
  for (Button* b : buttons) items.push_back({b, FocusNavigator::ScreenRect(*b)});
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.rect.y + a.rect.height > b.rect.y + b.rect.height; });
  std::vector<Button*> out;
  for (std::size_t start = 0; start < items.size();) {
    // Refers to the slot, not the button: the sort below can put another item there, so it must
    // not be read after that sort.
    const Rect& first = items[start].rect;
    std::size_t end = start + 1;
    while (end < items.size()) {
      // The row's span is fixed by its first button and does not grow. With y 100 and height 50, a
      // centre at 120 joins the row and one at 90 starts the next.
      const float cy = items[end].rect.center().y;
      if (cy < first.y || cy > first.y + first.height) break;
      ++end;
    }
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(start), items.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Item& a, const Item& b) { return a.rect.center().x < b.rect.center().x; });
    for (std::size_t i = start; i < end; ++i) out.push_back(items[i].button);
    start = end;
  }
  return out;
}

// The nearest button in a direction: the distance along it, plus twice the gap across it
// (zero while the two rectangles overlap across), so a button in line beats a nearer diagonal.
Button* Nearest(const Button& from, Vector2 dir, const std::vector<Button*>& candidates) {
  const Rect r = FocusNavigator::ScreenRect(from);
  const Vector2 c = r.center();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max(), bestAcross = 0;
  for (Button* b : candidates) {
    if (b == &from) continue;
    const Rect o = FocusNavigator::ScreenRect(*b);
    const Vector2 d{o.center().x - c.x, o.center().y - c.y};
    // As dir is a unit vector along one axis, the dot product is the distance ahead and the cross
    // product below is the sideways offset.
    const float along = d.x * dir.x + d.y * dir.y;
    // Leaves out buttons behind this one, or level with it to within a pixel.
    if (along <= 1) continue;
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    const float halfSpans = dir.x != 0 ? (r.height + o.height) / 2 : (r.width + o.width) / 2;
    // Going right between buttons 40 high, halfSpans is 40. One 200 ahead and 30 aside scores 200,
    // while one 150 ahead and 90 aside scores 150 + 2 * 50 = 250 and loses.
    const float score = along + 2 * std::max(0.0f, across - halfSpans);
    // Equal scores go to the smaller sideways offset, and a full tie keeps the earlier candidate.
    if (score < bestScore || (score == bestScore && across < bestAcross)) {
      best = b;
      bestScore = score;
      bestAcross = across;
    }
  }
  return best;
}

}  // namespace

FocusNavigator::FocusNavigator(Engine&) {}

Button* FocusNavigator::focused() const { return focused_.get(); }

std::optional<Rect> FocusNavigator::focusRect() const {
  if (closeFocused_) return closeRect_;
  if (Button* b = focused_.get()) return ScreenRect(*b);
  return std::nullopt;
}

void FocusNavigator::SetFocus(Button* button) {
  focused_ = button;
  closeFocused_ = false;
}

void FocusNavigator::ClearFocus() {
  focused_.reset();
  closeFocused_ = false;
  // Also ends any repeat, so an arrow still held down does not bring the focus back until it is
  // pressed anew.
  repeatKey_ = KeyCode::Escape;
}

void FocusNavigator::SceneUnloading(Engine&) { ClearFocus(); }

Rect FocusNavigator::ScreenRect(const Button& button) {
  Vector2 corners[4];
  if (const RectTransform* rt = button.gameObject().rectTransform()) {
    rt->GetWorldCorners(corners);
  } else {
    // Without a RectTransform the four corners coincide, giving an empty rectangle whose centre is
    // still usable.
    std::fill(std::begin(corners), std::end(corners), button.transform().position().xy());
  }
  // The bounds start inside out, so the first corner sets all four. A rotated button gets the
  // upright box around it.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Vector2& w : corners) {
    const Vector2 s = Camera::WorldToScreenPoint({w.x, w.y, 0}).xy();
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Button*> FocusNavigator::Candidates(const std::vector<Rect>& covers) {
  const EventSystem& events = EventSystem::current();
  std::vector<Button*> found;
  for (Canvas* canvas : EventSystem::CanvasesInDrawOrder()) CollectButtons(canvas->gameObject(), found);
  std::erase_if(found, [&](Button* b) { return !Reachable(*b, events, covers); });
  return found;
}

Button* FocusNavigator::Next(Button* from, KeyCode key, const std::vector<Button*>& candidates) {
  if (candidates.empty()) return nullptr;
  // A focus that is no longer a candidate counts as none, so the search restarts from reading
  // order.
  const bool known = from && std::find(candidates.begin(), candidates.end(), from) != candidates.end();
  if (key == KeyCode::Tab || key == KeyCode::BackTab) {
    const std::vector<Button*> order = ReadingOrder(candidates);
    const bool back = key == KeyCode::BackTab;
    if (!known) return back ? order.back() : order.front();
    const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
    // Adding size - 1 steps back without going below zero: among three buttons, back from 0 gives
    // 2, and forward from 2 gives 0.
    return order[(at + (back ? order.size() - 1 : 1)) % order.size()];
  }
  // The first arrow only shows where the focus is: the first button in reading order.
  if (!known) return ReadingOrder(candidates).front();
  Vector2 dir;
  switch (key) {
    case KeyCode::Up: dir = {0, 1}; break;
    case KeyCode::Down: dir = {0, -1}; break;
    case KeyCode::Left: dir = {-1, 0}; break;
    case KeyCode::Right: dir = {1, 0}; break;
    default: return from;
  }
  Button* next = Nearest(*from, dir, candidates);
  return next ? next : from;  // at the edge the focus stays
}

void FocusNavigator::Move(KeyCode key, const std::vector<Rect>& covers) {
  Button* next = Next(focused_.get(), key, Candidates(covers));
  // With no candidates Next gives null, which drops the focus.
  focused_ = next;
}

void FocusNavigator::OverlayInput(InputState& in, const FocusOverlay& overlay) {
  focused_.reset();
  repeatKey_ = KeyCode::Escape;
  closeRect_ = overlay.close;
  if (!overlay.close) closeFocused_ = false;
  // The keys are read before CaptureKeys takes them. Navigation is applied before Return is
  // tested, so both in one frame focus the close button and press it.
  const bool navigated = std::any_of(std::begin(kNavigationKeys), std::end(kNavigationKeys),
                                     [&in](KeyCode k) { return in.keyDown(k); });
  if (navigated && overlay.close) closeFocused_ = true;  // the only place the focus can go
  const bool press = (closeFocused_ && in.keyDown(KeyCode::Return)) || in.keyDown(KeyCode::Escape);
  in.CaptureKeys();  // nothing under the overlay hears this frame's keys
  if (press && overlay.close && overlay.pressClose) {
    closeFocused_ = false;
    overlay.pressClose();
  }
}

void FocusNavigator::AfterInput(Engine& engine) {
  InputState& in = engine.input();
  if (in.pointerActivity()) ClearFocus();
  const FocusOverlay overlay = overlayQuery_ ? overlayQuery_() : FocusOverlay{};
  overlayShown_ = overlay.fullScreen;
  if (overlay.fullScreen) {
    OverlayInput(in, overlay);
    return;
  }
  closeFocused_ = false;
  if (in.captured()) return;  // another overlay has the input
  // Checked every frame, so only the cheap part: the button is still there to press.
  if (Button* b = focused_.get();
      b && !(b->IsInteractable() && Reachable(*b, EventSystem::current(), overlay.covers))) {
    focused_.reset();
  }

  const double t = engine.time().unscaledTime;
  std::optional<KeyCode> step;
  // The loop does not stop at a match: of several keys pressed in one frame, the last in the list
  // wins and becomes the repeating one.
  for (KeyCode k : kNavigationKeys) {
    if (in.keyDown(k)) {
      step = k;
      repeatKey_ = k;
      repeatAt_ = t + kRepeatDelay;
    }
  }
  if (!step && repeatKey_ != KeyCode::Escape) {
    if (!in.keyHeld(repeatKey_)) {
      repeatKey_ = KeyCode::Escape;
    } else if (t >= repeatAt_) {
      step = repeatKey_;
      // Counting from the due time, not from t, keeps the pace even when frames land late. A key
      // pressed at 10.0 is due again at 10.4, 10.52 and 10.64.
      repeatAt_ += kRepeatInterval;
      if (repeatAt_ < t) repeatAt_ = t + kRepeatInterval;  // after a long frame, not a burst
    }
  }
  if (step) Move(*step, overlay.covers);

  // Comes after the move, so an arrow and Return in the same frame click the newly focused button.
  if (in.keyDown(KeyCode::Return)) {
    if (Button* b = focused_.get()) b->Click();
  }
}

}  // namespace fp
