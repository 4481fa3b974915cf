#pragma once
// TestAdCallsBuilder: the developer panel of the ad calls (TestAdCalls), on its own canvas
// kept across scene loads: a small "ADS" toggle in the top-left corner opens a list of one
// button per call. Built only when TestAdCalls::enabled is set.
//
//   AdTestCanvas/AdTestToggle, AdTestCanvas/AdTestPanel/<call name>
namespace fp {

class SceneKit;

class TestAdCallsBuilder {
 public:
  static constexpr const char* kCanvas = "AdTestCanvas";
  static void Build(SceneKit& kit);
};

}  // namespace fp
