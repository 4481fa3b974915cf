#pragma once
// LockingItemsController: the scene's keeper of item locks and backgrounds. For now it holds
// the tutorial guide hands of levels 1 and 2, one per step (fruit bar, glass bar, decoration
// bar, cream bar); see GuideHands for the two actions on them.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class LockingItemsController : public MonoBehaviour {
 public:
  static inline Ref<LockingItemsController> _instance;
  std::vector<Ref<GameObject>> Hands0;  // level 1, in step order
  std::vector<Ref<GameObject>> Hands1;  // level 2, same steps

  void Awake() override { _instance = this; }
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&LockingItemsController::Hands0, &LockingItemsController::Hands1>();
  }
  std::string TypeName() const override { return "LockingItemsController"; }
};

}  // namespace fp
