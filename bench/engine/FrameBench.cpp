// CPU cost of one engine frame: 1,000 live behaviours (Update and FixedUpdate doing a little
// work each), optionally with 1,000 running tweens, at 60 frames per second.
#include <benchmark/benchmark.h>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "support/Harness.h"

#if FP_HAVE_TWEEN
#include "platform/tween/Tweens.h"
#endif

namespace {

class Spinner : public fp::MonoBehaviour {
 public:
  // Scaled by the frame time, so the turn rate doesn't depend on frame length: at 60 frames per
  // second each Update adds 90 / 60 = 1.5 degrees.
  void Update() override { transform().localEulerAngles.z += 90 * fp::Time::deltaTime(); }
  // A constant per fixed step, with no time factor, so the distance moved follows the number of
  // fixed steps run.
  void FixedUpdate() override { transform().localPosition.x += 0.001f; }
};

void BuildWorld(fp::Scene& s, int behaviours) {
  for (int i = 0; i < behaviours; ++i) s.CreateObject("Obj" + std::to_string(i)).AddComponent<Spinner>();
}

void BM_Frame_Behaviours(benchmark::State& state) {
  fp::test::Harness h;
  const int n = static_cast<int>(state.range(0));
  h.Register("World", [n](fp::Scene& s) { BuildWorld(s, n); });
  h.Load("World");
  // Two untimed frames come first, so work done only in the opening frames stays out of the
  // measured loop.
  h.Step(2);
  for (auto _ : state) h.Step();
  state.counters["behaviours"] = static_cast<double>(h.engine().LiveBehaviourCount());
}
BENCHMARK(BM_Frame_Behaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

#if FP_HAVE_TWEEN
void BM_Frame_BehavioursAndTweens(benchmark::State& state) {
  fp::test::Harness h;
  h.Register("World", [](fp::Scene& s) { BuildWorld(s, 1000); });
  h.Load("World");
  int i = 0;
  // The world has to be loaded by now, since the tweens are attached to the objects of the active
  // scene.
  for (fp::GameObject* go : h.engine().scenes().active().AllObjects()) {
    // Targets cycle through 5 to 11: object 6 goes to 11 and object 7 back to 5. Endless looping
    // matters because a single 2 second pass would end after about 120 frames, leaving later
    // iterations without tweens to measure.
    fp::Tweens::LocalMoveY(go->transform(), 5.0f + static_cast<float>(i++ % 7), 2.0f).SetLoops(-1, fp::LoopType::Yoyo);
  }
  h.Step(2);
  for (auto _ : state) h.Step();
  state.counters["behaviours"] = static_cast<double>(h.engine().LiveBehaviourCount());
  state.counters["tweens"] = static_cast<double>(fp::Tweens::RunningCount());
}
BENCHMARK(BM_Frame_BehavioursAndTweens)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
