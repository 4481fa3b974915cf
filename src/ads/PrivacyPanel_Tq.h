#pragma once
// PrivacyPanel_Tq: the first-launch consent panel, the gate of the ad start-up. When it starts
// it allows personalised ads, then either runs OnAcceptPolicy at once and hides PPPanel (the
// policy was accepted before, preference "PrivacyPolicy" = 1) or shows PPPanel and waits.
// Nothing in OnAcceptPolicy (the ad start-up) runs before the player accepts.
//
//   AcceptOurPrivacyPolicy()   run OnAcceptPolicy, "PrivacyPolicy" = 1, hide the panel
//   VisitWebsite()             open the facade's privacy-policy link
//   LoadMe()                   load build index 1
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class PrivacyPanel_Tq : public MonoBehaviour {
 public:
  static constexpr const char* kAcceptedKey = "PrivacyPolicy";
  static inline Ref<PrivacyPanel_Tq> instance;

  Ref<GameObject> PPPanel;
  std::vector<std::function<void()>> OnAcceptPolicy;

  void Awake() override { instance = this; }
  void Start() override { ShowPolicy(); }
  void ShowPolicy();
  void AcceptOurPrivacyPolicy();
  void VisitWebsite();
  void LoadMe();
  // Whether the panel waits for the player.
  bool showing() const;

  std::span<const RefField> RefFields() const override { return RefFieldList<&PrivacyPanel_Tq::PPPanel>(); }
  std::string TypeName() const override { return "PrivacyPanel_Tq"; }

 private:
  void RunAcceptActions();
};

}  // namespace fp
