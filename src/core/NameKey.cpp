/*
 * Derives unlock keys from names and keeps each flag as an integer preference.
 */
#include "core/NameKey.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {

std::string NameKey::Of(const GameObject& object) { return object.name; }

// An unset sprite gives an empty key.
std::string NameKey::Of(const Sprite& sprite) { return sprite ? OfSpriteName(sprite.name()) : std::string(); }

std::string NameKey::OfSpriteName(std::string_view spriteName) {
  constexpr std::string_view kFruitFolder = "fruit/";
  if (spriteName.substr(0, kFruitFolder.size()) == kFruitFolder) {
    // "fruit/7/wheel" leaves "7/wheel" and yields "7"; without a second slash, as in "fruit/7",
    // the whole rest is the key.
    std::string_view rest = spriteName.substr(kFruitFolder.size());
    return std::string(rest.substr(0, rest.find('/')));
  }
  return std::string(spriteName);
}

bool NameKey::IsUnlocked(std::string_view key) { return PlayerPrefs::GetInt(key, 0) == 1; }

void NameKey::Unlock(std::string_view key) { PlayerPrefs::SetInt(key, 1); }

}  // namespace fp
