#pragma once
// MainmenuObj: the main-menu overlay of the gameplay scene. So far it holds the order
// bubble's second order glass, which the level set-up dresses like the gameplay order glass,
// and the customer who orders; the menu's own behaviour joins it with the main-menu work.
//
//   Start   draws the customer this level serves into GameManager::Instance().CustNmbr
//           (0 to 14) and dresses `_CharacterChanger` as that customer
#include <vector>

#include "level/CharacterChanger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

namespace fp {

class MainmenuObj : public MonoBehaviour {
 public:
  Ref<SpriteRenderer> Mainmenu_RefGlassMainImg;  // front of the bubble's glass
  Ref<SpriteRenderer> Mainmenu_RefGlassBack;
  Ref<SpriteRenderer> Mainmenu_RefGlassMask;     // its object also carries the SpriteMask
  std::vector<Ref<GameObject>> Mainmenu_All_ReferGlassJuices;  // juice body per fruit
  Ref<SpriteRenderer> Mainmenu_RefDecoFruit;
  std::vector<Ref<GameObject>> Mainmenu_Ref_AllGlassCreams;    // topping per cream
  Ref<CharacterChanger> _CharacterChanger;                      // the customer figure

  void Start() override;

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&MainmenuObj::Mainmenu_RefGlassMainImg, &MainmenuObj::Mainmenu_RefGlassBack,
                        &MainmenuObj::Mainmenu_RefGlassMask, &MainmenuObj::Mainmenu_All_ReferGlassJuices,
                        &MainmenuObj::Mainmenu_RefDecoFruit, &MainmenuObj::Mainmenu_Ref_AllGlassCreams,
                        &MainmenuObj::_CharacterChanger>();
  }
  std::string TypeName() const override { return "MainmenuObj"; }
};

}  // namespace fp
