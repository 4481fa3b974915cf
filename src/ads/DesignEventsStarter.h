#pragma once
// DesignEventsStarter: in the first scene, initialises the design-event analytics sink when
// it starts. Design events sent before that are dropped.
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class DesignEventsStarter : public MonoBehaviour {
 public:
  void Start() override;
  std::string TypeName() const override { return "DesignEventsStarter"; }
};

}  // namespace fp
