#pragma once
// CustomerAnimation: the animations of a customer figure, driven by the bools of the Animator
// on the same object, as an animation state machine would be:
//
//   idle          the normal face, a gentle breathing bob and a blink every few seconds
//   "HappyDepart" the happy face, open hands waving, two hops, then a walk off to the right
//   "MadDepart"   the mad face (mad eyes, frowning brows, bags), a stomp, then a walk off left
//
// It shows and hides the figure's parts through the CharacterChanger on the same object. Its
// keyframes are sent as messages to that object, so the scene's SoundController hears them:
//   "BlinkSound" at each blink, "CharacterSound" (the voice) when the customer appears and at
//   a mad departure, "BabyLaughSound" at a happy departure.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace fp {

class CharacterChanger;

class CustomerAnimation : public MonoBehaviour {
 public:
  enum class State { Idle, Happy, Mad };
  static constexpr const char* kHappyDepart = "HappyDepart";
  static constexpr const char* kMadDepart = "MadDepart";

  // The figure's standing pose (everything above the shadows); it bobs and hops.
  Ref<RectTransform> Pose;
  // The upper arms, each carrying its lower arm and hands; they wave.
  Ref<RectTransform> ArmLeft, ArmRight;
  float blinkEvery = 3.2f;     // mean seconds between blinks
  float walkDistance = 900;    // reference pixels a departure walks

  State state() const { return state_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&CustomerAnimation::Pose, &CustomerAnimation::ArmLeft,
                        &CustomerAnimation::ArmRight>();
  }
  std::string TypeName() const override { return "CustomerAnimation"; }

 private:
  void ShowFace(State face);
  void Keyframe(const char* event);
  void StopMotion();
  Routine Blinking();
  Routine Greet();
  Routine Depart(State to);

  State state_ = State::Idle;
  Vector2 home_;        // the figure's anchored position when it appeared
  bool haveHome_ = false;
};

}  // namespace fp
