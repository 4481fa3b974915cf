#pragma once
// PopPanel: the info panel: the rate, privacy and more-games links plus the terms of use. The
// banner advertisement is hidden while it is open; closing it during play (the menu panel
// gone) shows the banner again, closing it over the menu does not.
//
//   enabled    fades its own image in (alpha 1 over 0.2 s) and hides the banner
//   disabled   sets its image to transparent white at once; shows the banner when
//              MainmenuPanel is not active
// The scene closes it by switching it (or an object above it) off.
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class PopPanel : public MonoBehaviour {
 public:
  Ref<GameObject> MainmenuPanel;  // the main menu's panel: is the menu showing?

  void OnEnable() override;
  void OnDisable() override;

  void RateUsLink();
  void PrivacyPolicyLink();
  void MoreGames();
  void termUse();

  std::span<const RefField> RefFields() const override { return RefFieldList<&PopPanel::MainmenuPanel>(); }
  std::string TypeName() const override { return "PopPanel"; }
};

}  // namespace fp
