#pragma once
// PrivacyPanelBuilder: the first-launch consent panel, on its own canvas over everything and
// kept across scene loads: a dim backdrop that keeps presses off the game, a card with the
// policy's short text, "Privacy Policy" (opens the link) and "Accept" (starts the ads). The
// panel component decides at start whether it shows at all.
//
//   PrivacyCanvas/PPPanel/Card/AcceptBtn, .../PolicyBtn
#include <functional>

namespace fp {

class PrivacyPanel_Tq;
class SceneKit;

class PrivacyPanelBuilder {
 public:
  static constexpr const char* kCanvas = "PrivacyCanvas";
  // `onAccept` joins the panel's acceptance actions (the ad start-up).
  static PrivacyPanel_Tq& Build(SceneKit& kit, std::function<void()> onAccept);
};

}  // namespace fp
