#pragma once
// InventoryObj: the inventory panel: every fruit shown locked or unlocked, every glass and
// decoration, and two buttons that buy the next glass or decoration, strictly in order, for
// 300 coins. A purchase makes the item available at once in the level's choice grids. It
// slides in when enabled and out on its close button (PanelSlide).
//
//   OnEnable          slides in; refreshes the locks; disables both buy buttons below 300
//                     coins and a buy button whose collection is complete (shine off too).
//                     It never enables a buy button: only a purchase gives one back
//   GlassUnlockClick  the next glass: "GlassPref" + 1, the level's glass grid entries up to
//                     it shown, 300 coins spent (one preference transaction); the button is
//                     usable again only while 300 coins remain and glasses are locked, and
//                     both buy buttons go off below 300
//   DecoUnlockClick   the same for decorations ("DecoItemPref", the decoration grid)
//   LockChecks        hides the overlay of each unlocked fruit, glass and decoration; it
//                     never locks anything again
//   SoundClick        a random click, for the panel's other buttons
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefFields.h"
#include "platform/ui/Button.h"

namespace fp {

class InventoryObj : public MonoBehaviour {
 public:
  static constexpr int kPrice = 300;

  Ref<GameObject> _MainPanel;  // the dim backdrop
  std::vector<Ref<GameObject>> AllGlassLocks;
  std::vector<Ref<GameObject>> AllDecoLocks;
  Ref<Button> GlassLockBtn;
  Ref<Button> DecoLockbtn;
  std::vector<Ref<GameObject>> _AllFruits;  // named after the fruit's key; child 1 is its lock
  Ref<GameObject> CrossBtn;
  // The shine effects the buy buttons carry.
  Ref<GameObject> GlassLockShine, DecoLockShine;

  void OnEnable() override;
  void GlassUnlockClick();
  void DecoUnlockClick();
  void SoundClick();
  void CrossClick();
  void LockChecks();

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&InventoryObj::_MainPanel, &InventoryObj::AllGlassLocks, &InventoryObj::AllDecoLocks,
                        &InventoryObj::GlassLockBtn, &InventoryObj::DecoLockbtn, &InventoryObj::_AllFruits,
                        &InventoryObj::CrossBtn, &InventoryObj::GlassLockShine, &InventoryObj::DecoLockShine>();
  }
  std::string TypeName() const override { return "InventoryObj"; }

 private:
  // One kind of purchase: its count key, its locks, its button and shine, the level's grid.
  struct Shelf {
    std::string_view countKey;
    const std::vector<Ref<GameObject>>& locks;
    const Ref<Button>& button;
    const Ref<GameObject>& shine;
    std::vector<Ref<GameObject>>* grid;
  };
  Shelf GlassShelf();
  Shelf DecoShelf();
  void Buy(const Shelf& shelf);
  static void CloseWhenComplete(const Shelf& shelf);
  void DisableBothBuyButtons();
};

}  // namespace fp
