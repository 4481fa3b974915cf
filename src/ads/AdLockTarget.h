#pragma once
// AdLockTarget: what a framework lock overlay locks: the first of a 2D box collider and a
// button found on the overlay's parent. Locking disables it, unlocking enables it again.
namespace fp {

class GameObject;

class AdLockTarget {
 public:
  AdLockTarget() = delete;
  static void Lock(GameObject& overlay) { Set(overlay, false); }
  static void Unlock(GameObject& overlay) { Set(overlay, true); }

 private:
  static void Set(GameObject& overlay, bool on);
};

}  // namespace fp
