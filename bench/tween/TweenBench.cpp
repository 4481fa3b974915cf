// The tween update, against plain tweeny on the same eases.
//
//   OurFloatTweens/<ease>       64,000 running float tweens (Tweens::To, each writing its own
//                               float, 250 tweens to each of 256 owner objects, yoyo loops for
//                               ever): one tween phase (TweenSystem::LateFrame)
//   TweenyFloatTweens/<ease>    64,000 tweeny::tween<float> stepped by one frame, turned round
//                               at their ends like a yoyo, values stored the same way
//   OurFrameWithFloatTweens     a whole engine.Tick with the same 64,000 tweens
//   OurTransformTweens          1,000 tweens of move / scale / rotation / jump on 1,000 objects
// <ease>: -1 is a mix of all 31 eases (tween i uses ease i % 31), else the Ease number
// (0 Linear, 5 OutQuad, 3 InOutSine, 17 OutExpo, 26 OutElastic, 29 OutBounce).
// "per_tween" is the update time per tween. Run a Release build.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace fp {
namespace {

constexpr int kFloatTweens = 64000;
constexpr int kOwners = 256;
// Seconds of one 60 Hz frame. It goes into the engine clock by hand for the LateFrame benchmarks
// and is passed to Tick in the whole-frame one.
constexpr float kFrame = 1.0f / 60.0f;

// A negative arg selects the mix; anything else is cast straight to Ease with no range check, so a
// caller must pass a valid number. With -1, tween 33 gets ease 33 % 31 = 2; with 5, tween 33 gets
// ease 5 like its neighbours.
Ease EaseFor(int64_t arg, int i) { return static_cast<Ease>(arg < 0 ? i % kEaseCount : static_cast<int>(arg)); }
// Seconds, cycling 1, 2, 3 with the index (tween 4 lasts 2 s), so the yoyo turns are spread out
// instead of falling on one frame for the whole set.
float DurationFor(int i) { return 1.0f + static_cast<float>(i % 3); }

// The mix, then a few eases alone (tweeny's Sine; our Expo and Elastic; Linear, OutQuad, Bounce).
void EaseArgs(benchmark::internal::Benchmark* b) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutExpo, Ease::OutElastic, Ease::OutBounce}) {
    b->Arg(static_cast<int>(e));
  }
  // Negative, so EaseFor takes its mixed branch.
  b->Arg(-1);
}

// kIsRate divides iterations * count by the measured time and kInvert turns that into time per
// tween. 100 iterations of 64,000 tweens in 0.64 s are 10,000,000 tweens a second, shown as 100
// ns. Call it after the timing loop, when iterations() is final.
void SetPerTween(benchmark::State& state, int count) {
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Each tween's getter and setter hold a raw pointer into values, so the vector must keep its size
// and the scene must not be copied while the tweens run.
struct FloatScene {
  Engine engine;
  std::vector<float> values = std::vector<float>(kFloatTweens);

  explicit FloatScene(int64_t easeArg) {
    // LateFrame is called directly and takes no frame length, so both clock deltas are filled in
    // beforehand.
    engine.time().deltaTime = kFrame;
    engine.time().unscaledDeltaTime = kFrame;
    std::vector<GameObject*> owners;
    for (int i = 0; i < kOwners; ++i) owners.push_back(&engine.scenes().active().CreateObject("owner"));
    for (int i = 0; i < kFloatTweens; ++i) {
      float* v = &values[static_cast<std::size_t>(i)];
      // Neighbouring tweens belong to different owners: tween 255 is on the last one and tween 256
      // is back on owner 0.
      Tweens::To(*owners[static_cast<std::size_t>(i % kOwners)], [v] { return *v; }, [v](float x) { *v = x; }, 1,
                 DurationFor(i))
          .SetEase(EaseFor(easeArg, i))
          .SetLoops(-1, LoopType::Yoyo);
    }
    // Doing this pass in the constructor keeps the one-time start cost out of the timed loops.
    engine.System<TweenSystem>().LateFrame(engine);  // they all begin (read their start values)
  }
};

void OurFloatTweens(benchmark::State& state) {
  FloatScene scene(state.range(0));
  TweenSystem& tweens = scene.engine.System<TweenSystem>();
  for (auto _ : state) {
    tweens.LateFrame(scene.engine);
    // This and ClobberMemory make the stored floats count as used, so the compiler cannot drop the
    // writes being measured.
    benchmark::DoNotOptimize(scene.values.data());
    benchmark::ClobberMemory();
  }
  SetPerTween(state, kFloatTweens);
}
BENCHMARK(OurFloatTweens)->Apply(EaseArgs)->Unit(benchmark::kMicrosecond);

// Takes no ease argument and uses the mix, so its result compares with OurFloatTweens/-1; the
// difference is the rest of the frame.
void OurFrameWithFloatTweens(benchmark::State& state) {
  FloatScene scene(-1);
  for (auto _ : state) {
    scene.engine.Tick(kFrame);
    benchmark::DoNotOptimize(scene.values.data());
    benchmark::ClobberMemory();
  }
  SetPerTween(state, kFloatTweens);
}
BENCHMARK(OurFrameWithFloatTweens)->Unit(benchmark::kMicrosecond);

// Builds a 0 to 1 tween of ms milliseconds and maps our Ease to tweeny's easing of the same shape.
// via changes t in place. An Ease without a case here would keep tweeny's default easing, so a new
// Ease needs a new line.
tweeny::tween<float> MakeTweeny(Ease ease, uint16_t ms) {
  using E = tweeny::easing;
  auto t = tweeny::from(0.0f).to(1.0f).during(ms);
  switch (ease) {
    case Ease::Linear: t.via(E::linear); break;
    case Ease::InSine: t.via(E::sinusoidalIn); break;
    case Ease::OutSine: t.via(E::sinusoidalOut); break;
    case Ease::InOutSine: t.via(E::sinusoidalInOut); break;
    case Ease::InQuad: t.via(E::quadraticIn); break;
    case Ease::OutQuad: t.via(E::quadraticOut); break;
    case Ease::InOutQuad: t.via(E::quadraticInOut); break;
    case Ease::InCubic: t.via(E::cubicIn); break;
    case Ease::OutCubic: t.via(E::cubicOut); break;
    case Ease::InOutCubic: t.via(E::cubicInOut); break;
    case Ease::InQuart: t.via(E::quarticIn); break;
    case Ease::OutQuart: t.via(E::quarticOut); break;
    case Ease::InOutQuart: t.via(E::quarticInOut); break;
    case Ease::InQuint: t.via(E::quinticIn); break;
    case Ease::OutQuint: t.via(E::quinticOut); break;
    case Ease::InOutQuint: t.via(E::quinticInOut); break;
    case Ease::InExpo: t.via(E::exponentialIn); break;
    case Ease::OutExpo: t.via(E::exponentialOut); break;
    case Ease::InOutExpo: t.via(E::exponentialInOut); break;
    case Ease::InCirc: t.via(E::circularIn); break;
    case Ease::OutCirc: t.via(E::circularOut); break;
    case Ease::InOutCirc: t.via(E::circularInOut); break;
    case Ease::InBack: t.via(E::backIn); break;
    case Ease::OutBack: t.via(E::backOut); break;
    case Ease::InOutBack: t.via(E::backInOut); break;
    case Ease::InElastic: t.via(E::elasticIn); break;
    case Ease::OutElastic: t.via(E::elasticOut); break;
    case Ease::InOutElastic: t.via(E::elasticInOut); break;
    case Ease::InBounce: t.via(E::bounceIn); break;
    case Ease::OutBounce: t.via(E::bounceOut); break;
    case Ease::InOutBounce: t.via(E::bounceInOut); break;
  }
  return t;
}

void TweenyFloatTweens(benchmark::State& state) {
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kFloatTweens);
  for (int i = 0; i < kFloatTweens; ++i) {
    // Tweeny counts in whole milliseconds; 1000 to 3000 fits easily in uint16_t.
    tweens.push_back(MakeTweeny(EaseFor(state.range(0), i), static_cast<uint16_t>(1000 * DurationFor(i))));
  }
  std::vector<float> values(kFloatTweens);
  // The integer type matters: tweeny's step(int32_t) advances by milliseconds, while step(float)
  // advances by a share of the whole tween. A 1 s tween takes 63 steps of 16 ms each way.
  constexpr int32_t kFrameMs = 16;
  for (auto _ : state) {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      tweeny::tween<float>& t = tweens[i];
      values[i] = t.step(kFrameMs);
      // step clamps at the ends, so progress lands on exactly 1 or 0 and the direction flips for
      // the next step. In a 1000 ms tween, step 62 reaches 992 ms, step 63 stops at 1000 and
      // turns, and step 64 goes back to 984.
      if (t.progress() >= 1.0f) {
        t.backward();
      } else if (t.progress() <= 0.0f) {
        t.forward();
      }
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  SetPerTween(state, kFloatTweens);
}
BENCHMARK(TweenyFloatTweens)->Apply(EaseArgs)->Unit(benchmark::kMicrosecond);

// Same timing as OurFloatTweens, but the tweens write to transforms, so there is no values array
// to keep alive.
void OurTransformTweens(benchmark::State& state) {
  constexpr int kCount = 1000;
  Engine engine;
  engine.time().deltaTime = kFrame;
  engine.time().unscaledDeltaTime = kFrame;
  for (int i = 0; i < kCount; ++i) {
    Transform& t = engine.scenes().active().CreateObject("moving").transform();
    const Ease ease = static_cast<Ease>(i % kEaseCount);
    const float d = DurationFor(i);
    Tween tw;
    // The kind repeats every 5 objects, the ease every 31 and the duration every 3. These share no
    // factor, so all 465 combinations occur within the 1,000 objects.
    switch (i % 5) {
      case 0: tw = Tweens::LocalMoveX(t, 3, d); break;
      case 1: tw = Tweens::LocalMove(t, {1, 2, 0}, d); break;
      case 2: tw = Tweens::Scale(t, 1.5f, d); break;
      case 3: tw = Tweens::LocalRotate(t, 720, d, RotateMode::FastBeyond360); break;
      default: tw = Tweens::LocalJump(t, {2, 0, 0}, 1, 2, d); break;
    }
    tw.SetEase(ease).SetLoops(-1, LoopType::Yoyo);
  }
  TweenSystem& tweens = engine.System<TweenSystem>();
  // Untimed first pass, as in FloatScene, so the loop measures running tweens only.
  tweens.LateFrame(engine);
  for (auto _ : state) {
    tweens.LateFrame(engine);
    benchmark::ClobberMemory();
  }
  SetPerTween(state, kCount);
}
BENCHMARK(OurTransformTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fp

// Defines main, so it has to stay outside the namespaces.
BENCHMARK_MAIN();
