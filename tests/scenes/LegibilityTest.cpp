// What the player sees of the level, measured against floors that players and platforms use
// for legible, reachable and safe screens: every button the player can reach is at least
// 144 x 144 reference pixels (48 dp at the 3x density of a 1080 x 1920 phone) and 24 pixels
// from the next; every shown text has a contrast of 4.5:1 against what is behind it (3:1 for
// large text); nothing flashes more than three times a second over a quarter of the screen.
// The level is played on the headless harness and drawn by the real renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtMetrics.h"
#include "art/GameAssetSource.h"
#include "level/BtnValueObj.h"
#include "level/MainController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/sdl/Backend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

constexpr int kW = 1080, kH = 1920;
constexpr float kPixelsPerUnit = 96;  // frame pixels per world unit, the frame being 1080 x 1920

struct Rgb {
  float r, g, b;
};

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Rgb c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
float Contrast(Rgb a, Rgb b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Rgb Over(Color top, Rgb under) {
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a), top.b * top.a + under.b * (1 - top.a)};
}

// A rect in frame pixels (top-left origin).
struct Box {
  float x0, y0, x1, y1;
  float W() const { return x1 - x0; }
  float H() const { return y1 - y0; }
  bool OnScreen() const { return x1 > 0 && x0 < kW && y1 > 0 && y0 < kH; }
};

Box FrameBox(const RectTransform& rt) {
  Vector2 c[4];
  rt.GetWorldCorners(c);
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vector2& w : c) {
    const float x = kW / 2.0f + w.x * kPixelsPerUnit, y = kH / 2.0f - w.y * kPixelsPerUnit;
    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  }
  return b;
}

class LegibilityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::InstallArtMetrics(); }
  void SetUp() override {
    sdl::BackendOptions o;
    o.headless = true;
    o.audio = false;
    backend = sdl::Backend::Create(h.engine(), assets, o);
    ASSERT_TRUE(backend);
  }

  std::shared_ptr<Texture2D> Frame() {
    backend->Render();
    return backend->CaptureFrame();
  }
  static Rgb At(const Texture2D& f, int x, int y) {
    const uint8_t* p = &f.rgba[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }

  std::vector<GameObject*> Live() {
    std::vector<GameObject*> out;
    for (Scene* s : {&h.engine().scenes().persistent(), &h.engine().scenes().active()}) {
      for (GameObject* root : s->rootObjects()) Collect(*root, out);
    }
    return out;
  }
  static void Collect(GameObject& go, std::vector<GameObject*>& out) {
    if (!go.activeSelf()) return;
    if (const Canvas* cv = go.GetComponent<Canvas>(); cv && !cv->enabled()) return;
    out.push_back(&go);
    for (Transform* c : go.transform().children()) Collect(c->gameObject(), out);
  }

  // Checks every floor on the screen as it stands; `when` names the moment in failures.
  void CheckScreen(const std::string& when) {
    std::vector<std::pair<Button*, Box>> buttons;
    std::vector<Text*> texts;
    for (GameObject* go : Live()) {
      RectTransform* rt = go->rectTransform();
      if (!rt) continue;
      if (Button* b = go->GetComponent<Button>(); b && b->enabled() && b->IsInteractable()) {
        const Box box = FrameBox(*rt);
        const Vector2 centre{(box.x0 + box.x1) / 2, kH - (box.y0 + box.y1) / 2};
        // Only what a finger can reach: on screen and not under a panel.
        if (box.OnScreen() && EventSystem::current().ButtonAt(centre) == b) buttons.emplace_back(b, box);
      }
      if (Text* t = go->GetComponent<Text>(); t && t->enabled() && !t->text.empty() && t->color.a > 0.05f) texts.push_back(t);
    }
    for (const auto& [b, box] : buttons) {
      EXPECT_GE(std::min(box.W(), box.H()), 144.0f - 0.5f)
          << when << ": button " << b->gameObject().Path() << " is " << box.W() << " x " << box.H();
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const Box &a = buttons[i].second, &b = buttons[j].second;
        const float gap = std::max({b.x0 - a.x1, a.x0 - b.x1, b.y0 - a.y1, a.y0 - b.y1});
        EXPECT_GE(gap, 24.0f - 0.5f) << when << ": " << buttons[i].first->gameObject().Path() << " and "
                                     << buttons[j].first->gameObject().Path() << " are " << gap << " apart";
      }
    }
    // Texts: the frame with them and without them tells which are in sight and what is behind.
    const auto with = Frame();
    for (Text* t : texts) t->set_enabled(false);
    const auto without = Frame();
    for (Text* t : texts) t->set_enabled(true);
    ASSERT_TRUE(with && without);
    for (Text* t : texts) {
      const Box box = FrameBox(*t->gameObject().rectTransform());
      const int x0 = std::clamp(static_cast<int>(box.x0), 0, kW), x1 = std::clamp(static_cast<int>(box.x1), 0, kW);
      const int y0 = std::clamp(static_cast<int>(box.y0), 0, kH), y1 = std::clamp(static_cast<int>(box.y1), 0, kH);
      int shown = 0, area = 0;
      Rgb behind{0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const Rgb a = At(*with, x, y), b = At(*without, x, y);
          behind = {behind.r + b.r, behind.g + b.g, behind.b + b.b};
          ++area;
          shown += std::fabs(Luminance(a) - Luminance(b)) > 0.1f;
        }
      }
      if (area == 0 || shown < 20) continue;  // off screen, or under a panel
      behind = {behind.r / static_cast<float>(area), behind.g / static_cast<float>(area), behind.b / static_cast<float>(area)};
      const Rgb fill = Over(t->color, behind);
      float contrast = Contrast(fill, behind);
      if (t->outline) contrast = std::max(contrast, Contrast(fill, Over(t->outlineColor, behind)));
      const bool large = t->fontSize >= 72 || (t->bold && t->fontSize >= 56);
      EXPECT_GE(contrast, large ? 3.0f : 4.5f) << when << ": text \"" << t->text << "\" at " << t->gameObject().Path();
    }
  }

  // Renders `seconds` of play frame by frame; fails if a quarter of the screen or more turns
  // lighter and darker (a flash is a pair of such opposing changes) more than three times
  // within any second.
  void CheckFlashes(const std::string& when, double seconds) {
    std::vector<std::pair<int, int>> changes;  // frame, +1 lighter / -1 darker
    auto last = Frame();
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 1; f <= frames; ++f) {
      h.Step();
      auto now = Frame();
      int lighter = 0, darker = 0;
      for (int y = 0; y < kH; y += 4) {
        for (int x = 0; x < kW; x += 4) {
          const float d = Luminance(At(*now, x, y)) - Luminance(At(*last, x, y));
          lighter += d > 0.1f;
          darker += d < -0.1f;
        }
      }
      const int quarter = (kW / 4) * (kH / 4) / 4;
      if (lighter >= quarter) changes.emplace_back(f, 1);
      if (darker >= quarter) changes.emplace_back(f, -1);
      last = now;
    }
    for (std::size_t i = 0; i < changes.size(); ++i) {
      int flips = 0;
      for (std::size_t j = i + 1; j < changes.size() && changes[j].first - changes[i].first < 60; ++j) {
        flips += changes[j].second != changes[j - 1].second;
      }
      EXPECT_LE(flips / 2, 3) << when << ": flashes from frame " << changes[i].first;
    }
  }

  PlaySession play;
  Harness& h = play.h;
  art::GameAssetSource assets;
  std::unique_ptr<sdl::Backend> backend;
};

TEST_F(LegibilityTest, EveryScreenOfALevelMeetsTheFloors) {
  for (int level : {1, 5, 9}) {
    MainController& mc = play.StartLevel(level, 3);
    const std::string at = "level " + std::to_string(level);
    CheckScreen(at + ", fruit bar");
    // Juice every layer with the ordered fruit, pumping the press.
    for (int guard = 0; guard < 40 && !mc.JuiceFull; ++guard) {
      for (int b = 0; b < static_cast<int>(mc.AllBtns.size()); ++b) {
        if (mc.AllBtns[static_cast<std::size_t>(b)]->GetComponent<BtnValueObj>()->BtnNum == mc.juiceValues.front()) {
          h.Click("Canvas/DownBtns/FruitBtn" + std::to_string(b));
          break;
        }
      }
      h.Step(30);
      h.Press();
      if (guard == 0 && level == 1) CheckFlashes(at + ", pressing", 1.5);
      h.StepUntil([&] { return mc.JuiceFull || mc._HandObj->localPosition.y < 0.3f; }, 600);
      h.Release();
      h.StepSeconds(0.6);
    }
    ASSERT_TRUE(mc.JuiceFull) << at;
    h.StepSeconds(1.5);
    CheckScreen(at + ", glass bar");
    for (const char* bar : {"GlassBtnGrid/GlassBtnGridBtn", "DecorItemGrid/DecorItemGridBtn", "CreamItemGrid/CreamItemGridBtn"}) {
      for (int i = 0; i < 8; ++i) {
        GameObject* item = h.Find(std::string("Canvas/") + bar + std::to_string(i));
        if (item && item->activeInHierarchy() && h.Click(std::string("Canvas/") + bar + std::to_string(i))) break;
      }
      h.StepSeconds(2.5);
    }
    h.StepSeconds(4);
    CheckScreen(at + ", completion");
  }
}

TEST_F(LegibilityTest, TheGameOverPanelMeetsTheFloors) {
  MainController& mc = play.StartLevel(3, 3);
  h.Click("Canvas/DownBtns/FruitBtn0");
  mc.Unlock_GlassFill_Val.assign(mc.Unlock_GlassFill_Val.size(), 0.0f);  // never fills
  h.Step(30);
  h.Press();
  ASSERT_TRUE(h.StepUntil([&] { return mc.StopGame; }, 2000));
  h.Release();
  h.StepSeconds(1);
  CheckScreen("game over");
}

}  // namespace
}  // namespace fp::test
