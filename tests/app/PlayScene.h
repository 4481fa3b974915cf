#pragma once
// A tiny scene for the scripted-play tests: a canvas with one button that counts its clicks,
// a cover that can hide it, an object without a button, and a watcher that notes on which
// frames the game saw the pointer and the Escape key, and when the app lost or regained focus.
#include <string_view>
#include <vector>

#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "platform/engine/Input.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace fp::test {

struct PointerFrame {
  uint64_t frame;
  double time;
  Vector3 position;
};

class PointerWatcher : public MonoBehaviour {
 public:
  std::vector<PointerFrame> downs, ups, escapes;
  int heldFrames = 0;
  std::vector<bool> focusChanges;  // OnApplicationFocus, in order
  int framesWithoutFocus = 0;      // Updates run while the app was in the background
  bool focused = true;

  void OnApplicationFocus(bool hasFocus) override {
    focusChanges.push_back(hasFocus);
    focused = hasFocus;
  }

  void Update() override {
    const PointerFrame now{Time::frameCount(), Time::timeAsDouble(), Input::mousePosition()};
    if (Input::GetMouseButtonDown(0)) downs.push_back(now);
    if (Input::GetMouseButtonUp(0)) ups.push_back(now);
    if (Input::GetMouseButton(0)) ++heldFrames;
    if (Input::GetKeyDown(KeyCode::Escape)) escapes.push_back(now);
    if (!focused) ++framesWithoutFocus;
  }
};

class PlayScene {
 public:
  explicit PlayScene(double frameTime = 1.0 / 60.0) : h(Options(frameTime)) {
    h.Register("Play", [this](Scene& s) {
      Canvas& canvas = Canvas::Create(s, "Canvas");
      GameObject& btn = s.CreateUIObject("Btn", &canvas.transform());
      btn.rectTransform()->sizeDelta = {300, 120};
      btn.rectTransform()->set_anchoredPosition({-200, -600});
      btn.AddComponent<Image>();
      btn.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
      GameObject& label = s.CreateUIObject("Label", &canvas.transform());
      label.AddComponent<Image>();
      GameObject& cover = s.CreateUIObject("Cover", &canvas.transform());
      cover.rectTransform()->sizeDelta = {1080, 1920};
      cover.AddComponent<Image>();
      cover.SetActive(false);
      s.CreateObject("Watcher").AddComponent<PointerWatcher>();
    });
    h.Load("Play");
    watcher = h.Get<PointerWatcher>("Watcher");
  }

  // Plays the script to its end (at most `maxFrames` frames), as the headless program does.
  void Play(std::string_view text, int maxFrames = 2000) {
    std::string error;
    auto script = PlayScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    ScriptPlayer player(h.engine(), std::move(*script));
    for (int i = 0; i < maxFrames && (i == 0 || !player.Finished()); ++i) {
      player.BeforeTick(h.frameTime());
      h.Step();
      if (afterFrame) afterFrame();
    }
    EXPECT_TRUE(player.Finished());
  }

  Harness h;
  int clicks = 0;
  PointerWatcher* watcher = nullptr;
  std::function<void()> afterFrame;

 private:
  static HarnessOptions Options(double frameTime) {
    HarnessOptions o;
    o.frameTime = frameTime;
    return o;
  }
};

}  // namespace fp::test
