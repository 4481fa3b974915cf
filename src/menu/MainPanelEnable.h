#pragma once
// MainPanelEnable: the dim backdrop behind the menu's pop-ups, on the backdrop object (which
// needs an Image). Enabled: hides every MaskObj (pictures drawn above the UI that would show
// through a panel) and fades the backdrop to alpha 0.7 over 0.3 s. Disabled: shows them
// again and sets alpha 0.1 at once, where the next opening fades from.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class MainPanelEnable : public MonoBehaviour {
 public:
  static constexpr float kShownAlpha = 0.7f, kFadeTime = 0.3f, kRestingAlpha = 0.1f;

  std::vector<Ref<GameObject>> MaskObj;

  void OnEnable() override;
  void OnDisable() override;

  std::span<const RefField> RefFields() const override { return RefFieldList<&MainPanelEnable::MaskObj>(); }
  std::string TypeName() const override { return "MainPanelEnable"; }
};

}  // namespace fp
