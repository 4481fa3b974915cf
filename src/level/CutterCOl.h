#pragma once
// CutterCOl: the cutter of the juicer machine, on its 2D trigger.
//   contact       the loaded fruit entering the trigger starts cutting (slows the hand)
//   FixedUpdate   the cutting step: shortens the fruit and raises the current layer's juice
//                 to the threshold of its phase, then runs that phase's completion actions
//   Update        on release: stops cutting; a full glass moves on to the glass choice
//   BtnClickDoubleJuice / DummNextFruitWork / AnimSpeedControl: the layer hand-over and the
//                 conveyor belt's slow-down
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class MainController;

class CutterCOl : public MonoBehaviour {
 public:
  float CutVal = 0.023f;
  float CutVal2 = 0.023f;
  bool StrtWrkng = false;
  bool firstFruit_Bool = true;
  bool secondFruit_Bool = false;
  bool thirdFruit_Bool = false;
  Color secondBubble;
  Ref<GameObject> LastWorkingObj;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void FixedUpdate() override;
  void Update() override;

  Routine AnimSpeedControl();
  Routine DummNextFruitWork();
  void BtnClickDoubleJuice();

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&CutterCOl::LastWorkingObj>();
  }
  std::string TypeName() const override { return "CutterCOl"; }

  // Puts the loaded fruit back as it was: full height and a fresh collider.
  static void ResetFruit(MainController& mc);

 private:
  enum class Done { Single, DoubleFirst, DoubleSecond, TripleFirst, TripleSecond, TripleThird };
  void Phase(MainController& mc, float threshold, float riseFactor, bool blend, Done done);
  void Complete(MainController& mc, Done done);
  void StopCutting(bool stopGrind);
  void HandOver(MainController& mc);
  void StartDecay();
  void JuiceFullTransition(MainController& mc);
  std::vector<Coroutine> decays_;
};

}  // namespace fp
