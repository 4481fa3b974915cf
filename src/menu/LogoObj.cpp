#include "menu/LogoObj.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace fp {

std::span<const MessageEntry> LogoObj::Messages() const {
  static constexpr MessageEntry table[] = {Message<&LogoObj::LogoAnim>("LogoAnim")};
  return table;
}

void LogoObj::LogoAnim() {
  Transform& t = transform();
  Tweens::LocalRotate(t, 5, 1);
  Tweens::LocalRotate(t, -5, 1).SetLoops(-1, LoopType::Yoyo).SetDelay(0.4f).SetEase(Ease::Linear);
  Tweens::Scale(t, Vector3{1.05f, 1.05f, 1.1f}, 1).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace fp
