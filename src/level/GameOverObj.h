#pragma once
// GameOverObj: the game-over panel. The first time it shows: the sad sound, the machine
// sounds off, the panel fades in, a spinning shine and a pulsing caption, the " Fail" report
// of the level and an interstitial request.
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace fp {

class GameOverObj : public MonoBehaviour {
 public:
  Ref<Transform> ShineObj;
  Ref<Transform> OopText;
  Ref<GameObject> AdsCallerObj;

  void Start() override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&GameOverObj::ShineObj, &GameOverObj::OopText, &GameOverObj::AdsCallerObj>();
  }
  std::string TypeName() const override { return "GameOverObj"; }
};

}  // namespace fp
