#pragma once
// LogoObj: the menu logo's wobble. LogoAnim starts three endless tweens on the logo: a tilt to
// 5 degrees, a linear yoyo between the tilts, and a breathing scale. The scene binds it.
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class LogoObj : public MonoBehaviour {
 public:
  void LogoAnim();
  std::span<const MessageEntry> Messages() const override;
  std::string TypeName() const override { return "LogoObj"; }
};

}  // namespace fp
