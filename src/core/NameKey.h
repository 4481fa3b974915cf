#pragma once
// NameKey: the saved unlock flags named after scene objects and sprites (value 1 = unlocked,
// missing or 0 = locked; nothing ever locks an item again).
//
//   NameKey::Of(object)        the key of an object: its name
//   NameKey::Of(sprite)        the key of a sprite: for an art item in a fruit folder
//                              ("fruit/<id>/wheel", "fruit/<id>/reward") the fruit's id, so the
//                              gameplay fruit object named <id> and its pictures share one flag;
//                              any other sprite's full name
//   IsUnlocked(key) / Unlock(key)
#include <string>
#include <string_view>

namespace fp {

class GameObject;
class Sprite;

class NameKey {
 public:
  NameKey() = delete;

  static std::string Of(const GameObject& object);
  static std::string Of(const Sprite& sprite);
  static std::string OfSpriteName(std::string_view spriteName);

  static bool IsUnlocked(std::string_view key);
  static void Unlock(std::string_view key);
};

}  // namespace fp
