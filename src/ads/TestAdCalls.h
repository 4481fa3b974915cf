#pragma once
// TestAdCalls: the developer panel for the ad calls. Its buttons call every operation of the
// facade, the rewarded-video dispatcher and the interstitial requests directly. Players never
// see it: the program builds it only with --ad-test-panel (enabled), and it stays hidden until
// its toggle in the corner opens it.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/MonoBehaviour.h"

namespace fp {

class TestAdCalls : public MonoBehaviour {
 public:
  // Set by the command line before the first scene is built.
  static inline bool enabled = false;

  // The panel's calls, in button order: caption and operation.
  static const std::vector<std::pair<std::string, void (*)()>>& Calls();
  void Start() override;
  std::string TypeName() const override { return "TestAdCalls"; }
};

}  // namespace fp
