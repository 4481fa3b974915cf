// What each kind of tween does to its property: end values, loops, speed, rotation modes,
// jumps, delays and time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "TweenFixture.h"

namespace fp::test {
namespace {

using TweensTest = TweenFixture;

// One of everything a tween can drive, with start values that are not the defaults.
struct Rig {
  // These point at components on objects made new for each case. The sprite shares an object with
  // the transform and the image shares one with the rect, while the text has its own.
  Transform* transform;
  RectTransform* rect;
  Image* image;
  Text* text;
  SpriteRenderer* sprite;
  // Driven by the "To" case through its getter and setter, from 0.25 to 0.77.
  float value = 0.25f;
};

// One row of the table. The start function leaves out the ease and the completion action, because
// the test adds the same ones to each tween. The end check also covers the parts that must not
// move: LocalMoveX, for example, expects y and z still at 0.2 and 0.3.
struct EndCase {
  const char* name;
  std::function<Tween(Rig&)> start;
  std::function<void(const Rig&)> expectEnd;
};

// Ends are compared with exact equality on purpose. Many of the values have no exact float form,
// so start + (end - start) could be off in the last bit; the tween has to write the end value
// itself.
TEST_F(TweensTest, EveryPropertyEndsExactlyOnItsEndValueAndCompletesOnce) {
  const Color tint{0.1f, 0.2f, 0.3f, 0.4f};
  const std::vector<EndCase> cases = {
      {"LocalMove", [](Rig& r) { return Tweens::LocalMove(*r.transform, {1.1f, -2.3f, 0.7f}, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.transform->localPosition, (Vector3{1.1f, -2.3f, 0.7f})); }},
      {"LocalMoveX", [](Rig& r) { return Tweens::LocalMoveX(*r.transform, 1.3f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.transform->localPosition, (Vector3{1.3f, 0.2f, 0.3f})); }},
      {"LocalMoveY", [](Rig& r) { return Tweens::LocalMoveY(*r.transform, 3.94f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.transform->localPosition, (Vector3{0.1f, 3.94f, 0.3f})); }},
      {"LocalMoveZ", [](Rig& r) { return Tweens::LocalMoveZ(*r.transform, -0.7f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.transform->localPosition, (Vector3{0.1f, 0.2f, -0.7f})); }},
      {"AnchorPos", [](Rig& r) { return Tweens::AnchorPos(*r.rect, {13.7f, -8.1f}, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.rect->anchoredPosition(), (Vector2{13.7f, -8.1f})); }},
      {"AnchorPosX", [](Rig& r) { return Tweens::AnchorPosX(*r.rect, 13.7f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.rect->anchoredPosition(), (Vector2{13.7f, 40})); }},
      {"AnchorPosY", [](Rig& r) { return Tweens::AnchorPosY(*r.rect, -8.1f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.rect->anchoredPosition(), (Vector2{30, -8.1f})); }},
      {"Scale", [](Rig& r) { return Tweens::Scale(*r.transform, Vector3{1.3f, 0.7f, 2.1f}, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.transform->localScale, (Vector3{1.3f, 0.7f, 2.1f})); }},
      {"Scale uniform", [](Rig& r) { return Tweens::Scale(*r.transform, 1.7f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.transform->localScale, (Vector3{1.7f, 1.7f, 1.7f})); }},
      {"LocalRotate", [](Rig& r) { return Tweens::LocalRotate(*r.transform, 123.4f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.transform->localEulerAngles.z, 123.4f); }},
      {"LocalRotate full turns",
       [](Rig& r) { return Tweens::LocalRotate(*r.transform, 2024.3f, 0.35f, RotateMode::FastBeyond360); },
       [](const Rig& r) { EXPECT_EQ(r.transform->localEulerAngles.z, 2024.3f); }},
      {"LocalJump", [](Rig& r) { return Tweens::LocalJump(*r.transform, {1.1f, 2.2f, 0.3f}, 1.5f, 3, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.transform->localPosition, (Vector3{1.1f, 2.2f, 0.3f})); }},
      {"Fade image", [](Rig& r) { return Tweens::Fade(*r.image, 0.3f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.image->color, (Color{0.9f, 0.8f, 0.7f, 0.3f})); }},
      {"Fade text", [](Rig& r) { return Tweens::Fade(*r.text, 0.0f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.text->color, (Color{0.9f, 0.8f, 0.7f, 0.0f})); }},
      {"Fade sprite", [](Rig& r) { return Tweens::Fade(*r.sprite, 0.3f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.sprite->color, (Color{0.9f, 0.8f, 0.7f, 0.3f})); }},
      {"FillAmount", [](Rig& r) { return Tweens::FillAmount(*r.image, 0.37f, 0.35f); },
       [](const Rig& r) { EXPECT_EQ(r.image->fillAmount, 0.37f); }},
      {"ColorTo graphic", [&](Rig& r) { return Tweens::ColorTo(*r.image, tint, 0.35f); },
       [&](const Rig& r) { EXPECT_EQ(r.image->color, tint); }},
      {"ColorTo sprite", [&](Rig& r) { return Tweens::ColorTo(*r.sprite, tint, 0.35f); },
       [&](const Rig& r) { EXPECT_EQ(r.sprite->color, tint); }},
      {"To", [](Rig& r) {
         // The lambdas keep a reference to the rig, which lives for one pass of the loop below.
         // That works because the tween has ended before the pass does.
         return Tweens::To(r.transform->gameObject(), [&r] { return r.value; }, [&r](float v) { r.value = v; }, 0.77f,
                           0.35f);
       },
       [](const Rig& r) { EXPECT_EQ(r.value, 0.77f); }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // New objects for each case, so one case's end values cannot pass for the next one's start
    // values.
    GameObject& go = NewObject();
    go.transform().localPosition = {0.1f, 0.2f, 0.3f};
    go.transform().localEulerAngles.z = 33.3f;
    GameObject& ui = NewUIObject();
    ui.rectTransform()->set_anchoredPosition({30, 40});
    Rig rig{&go.transform(), ui.rectTransform(), &ui.AddComponent<Image>(),
            &NewUIObject().AddComponent<Text>(), &go.AddComponent<SpriteRenderer>()};
    rig.image->fillAmount = 0.9f;
    // Image and Text share their color through Graphic. The sprite renderer is not a Graphic and
    // is set separately.
    for (Graphic* g : std::initializer_list<Graphic*>{rig.image, rig.text}) g->color = {0.9f, 0.8f, 0.7f, 0.6f};
    rig.sprite->color = {0.9f, 0.8f, 0.7f, 0.6f};

    int completions = 0;
    // An overshooting ease: the end must still be set, not left to the curve.
    Tween t = c.start(rig).SetEase(Ease::OutElastic).OnComplete([&] { ++completions; });
    // A duration of 0.35 s is deliberately no multiple of the 0.1 s frame: the tween is still
    // active at 0.3 s and ends at 0.4 s, with 0.05 s to spare that must not carry the value past
    // its end.
    Step(1, 0.1);
    EXPECT_TRUE(t.IsActive());
    Step(2, 0.1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    Step(1, 0.1);
    EXPECT_FALSE(t.IsActive());
    c.expectEnd(rig);
    // Extra frames after the end would show a second completion or a late write.
    Step(3, 0.1);
    EXPECT_EQ(completions, 1);
    c.expectEnd(rig);
  }
  EXPECT_EQ(Tweens::RunningCount(), 0);
  EXPECT_EQ(Errors(), 0);
}

// OutQuad(0.5) is 0.75, hence 6, where a linear ease would give 4.
TEST_F(TweensTest, DefaultEaseIsOutQuad) {
  Transform& t = NewObject().transform();
  Tweens::LocalMoveX(t, 8, 1);
  Step(2);  // half way
  EXPECT_FLOAT_EQ(t.localPosition.x, 6);  // 8 * OutQuad(0.5)
}

// A loop setting with two checkpoints: a point inside the second loop, where the loop types
// differ, and the final value, which depends on the type and the loop count together.
struct LoopCase {
  LoopType type;
  int loops;
  float atOneAndAQuarter;  // one loop and a quarter in
  float end;
};

TEST_F(TweensTest, LoopsRestartGoBackAndForthOrAddUp) {
  // 2 -> 10, one second a loop, linear, in quarter-second frames.
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 4, 10},
      {LoopType::Yoyo, 2, 8, 2},  // an even count of yoyo loops ends where it started
      {LoopType::Yoyo, 3, 8, 10},
      {LoopType::Incremental, 3, 12, 26},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " x" << c.loops);
    Transform& t = NewObject().transform();
    t.localPosition.x = 2;
    int completions = 0;
    Tween tw = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completions;
    });
    // Five frames are 1.25 s, a quarter into the second loop of 8 units. Restart gives 2 + 2 = 4,
    // Yoyo 10 - 2 = 8 and Incremental 10 + 2 = 12.
    Step(5);
    EXPECT_FLOAT_EQ(t.localPosition.x, c.atOneAndAQuarter);
    // Stops one frame short of the end: of 4 * loops frames, five are done and one is kept back.
    // Two loops give 2 frames here, reaching 7 of 8. A case with one loop would not fit, as the
    // first five frames would already pass its end.
    Step(4 * c.loops - 6);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completions, 0);
    Step(1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t.localPosition.x, c.end);
    EXPECT_EQ(completions, 1);
  }
}

// Thirty frames are 7.5 s at 3 units a loop, so 7 * 3 + 1.5 = 22.5. An endless incremental tween
// has no final value, which is why a point in mid-loop is checked.
TEST_F(TweensTest, IncrementalLoopsCarryOnFromWhereTheLastEnded) {
  Transform& t = NewObject().transform();
  Tweens::LocalMoveX(t, 3, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  Step(4 * 7 + 2);  // seven loops and a half
  EXPECT_FLOAT_EQ(t.localPosition.x, 22.5f);
}

// Loops count from zero, so even ones run forwards and odd ones backwards.
TEST_F(TweensTest, YoyoForEverKeepsGoingAndPlaysTheCurveBackwards) {
  Transform& t = NewObject().transform();
  Tween tw = Tweens::LocalMoveX(t, 10, 1).SetLoops(-1, LoopType::Yoyo);  // OutQuad
  Step(4 * 10 + 1);  // loop 10 (forwards), a quarter in
  EXPECT_FLOAT_EQ(t.localPosition.x, 10 * 0.4375f);
  Step(4);  // loop 11 (backwards), a quarter in: the forward curve at 0.75
  // The way back runs time backwards through the same curve: OutQuad(0.75) is 0.9375. Easing
  // afresh from 10 towards 0 would give 10 * (1 - 0.4375) = 5.625 instead.
  EXPECT_FLOAT_EQ(t.localPosition.x, 10 * 0.9375f);
  EXPECT_TRUE(tw.IsPlaying());
}

// With SetSpeedBased the third argument is units per second, not seconds. The duration can be
// worked out only once the start value is known, which is when the delay ends.
TEST_F(TweensTest, SpeedBasedDurationIsDistanceOverSpeedFromTheStartValueAtBegin) {
  Transform& t = NewObject().transform();
  int completions = 0;
  Tween tw = Tweens::LocalMoveX(t, 12, 4).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
    ++completions;
  });
  Step(1);
  t.localPosition.x = 2;  // during the delay: 10 units at 4 a second is 2.5 s
  Step(1);                // the delay is over
  Step(5);
  EXPECT_FLOAT_EQ(t.localPosition.x, 2 + 4 * 1.25f);
  Step(4);
  // Nine frames into the move, 2.25 s of 2.5 s. Measured from the old start at 0, the distance
  // would be 12 and the move would take 3 s, so the next frame would not end it.
  EXPECT_TRUE(tw.IsActive());
  Step(1);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(t.localPosition.x, 12);
  EXPECT_EQ(completions, 1);
}

// 720 degrees at 360 a second take two seconds, or eight frames. The whole written angle counts as
// distance, even though it amounts to no net turn.
TEST_F(TweensTest, SpeedBasedRotationUsesDegreesPerSecond) {
  Transform& t = NewObject().transform();
  Tween tw = Tweens::LocalRotate(t, 720, 360, RotateMode::FastBeyond360).SetSpeedBased();
  Step(7);
  EXPECT_TRUE(tw.IsActive());
  Step(1);  // two seconds
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(t.localEulerAngles.z, 720);
}

// The stored angle is not reduced to 0..360 on the way, so the readings can be compared directly
// with fractions of 2024.
TEST_F(TweensTest, FullTurnsModeTurnsThroughTheWholeWrittenAngle) {
  Transform& t = NewObject().transform();
  Tweens::LocalRotate(t, 2024, 4, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Step(8);  // half way
  EXPECT_FLOAT_EQ(t.localEulerAngles.z, 1012);  // more than two turns already
  Step(4);
  EXPECT_FLOAT_EQ(t.localEulerAngles.z, 1518);  // more than four
  Step(4);
  EXPECT_EQ(t.localEulerAngles.z, 2024);  // five turns and 224 degrees
}

// fmod keeps the sign of its first argument, so a negative angle needs one more turn: -136 stays
// -136 and then becomes 224.
float Wrap360(float degrees) {
  const float w = std::fmod(degrees, 360.0f);
  return w < 0 ? w + 360 : w;
}

// From 350 to 10 is 20 degrees forwards or 340 back. Readings are wrapped first, so the test does
// not care whether the tween counts up past 360 or uses another equal angle.
TEST_F(TweensTest, ShortestRotationGoesTheShortWayRound) {
  Transform& t = NewObject().transform();
  t.localEulerAngles.z = 350;
  Tweens::LocalRotate(t, 10, 1).SetEase(Ease::Linear);
  std::vector<float> seen;
  for (int i = 0; i < 3; ++i) {
    Step(1, 0.125);
    seen.push_back(Wrap360(t.localEulerAngles.z));
  }
  Step(1, 0.125);  // half way: through 0 (= 360)
  // Near the wrap a reading may be just above 0 or just below 360. Shifting by 180 turns it into a
  // signed distance from zero: 359.9995 becomes 179.9995, then -0.0005.
  EXPECT_NEAR(std::fabs(Wrap360(t.localEulerAngles.z + 180) - 180), 0, 1e-3f);
  for (int i = 0; i < 3; ++i) {
    Step(1, 0.125);
    seen.push_back(Wrap360(t.localEulerAngles.z));
  }
  for (float a : seen) EXPECT_TRUE(a > 350 || a < 10) << a;  // never the long way via 180
  Step(1, 0.125);
  // The last write is the angle as given, 10, not the equal 370 that the short way leads to.
  EXPECT_EQ(t.localEulerAngles.z, 10);

  // Written past a full turn, the short way still takes the short way.
  t.localEulerAngles.z = 0;
  Tweens::LocalRotate(t, 2024, 1).SetEase(Ease::Linear);  // 2024 is 224, i.e. -136
  Step(2);
  // Half of -136 is -68, which wraps to 292. The end below is again the angle as written, 2024.
  EXPECT_NEAR(Wrap360(t.localEulerAngles.z), 360 - 68, 1e-3f);
  Step(2);
  EXPECT_EQ(t.localEulerAngles.z, 2024);
}

// Two hops in one second take 0.5 s each. The height is added on top of the straight line from y =
// 1 to y = 3, so each hop is measured from a higher point than the one before.
TEST_F(TweensTest, JumpHopsAboveTheLineAndLandsOnTheEndPoint) {
  Transform& t = NewObject().transform();
  t.localPosition = {0, 1, 0};
  Tween tw = Tweens::LocalJump(t, {4, 3, 0}, 1.5f, 2, 1).SetEase(Ease::Linear);
  Step(1, 0.125);  // mid first hop: the straight line is at y = 1.25
  EXPECT_FLOAT_EQ(t.localPosition.x, 0.5f);
  // A quarter of the way through a hop, the arc is at 4 * 0.25 * 0.75 = 0.75 of its height of 1.5.
  EXPECT_FLOAT_EQ(t.localPosition.y, 1.25f + 0.75f * 1.5f);
  Step(1, 0.125);  // top of the first hop
  EXPECT_FLOAT_EQ(t.localPosition.y, 1.5f + 1.5f);
  Step(2, 0.125);  // landing between the hops: on the line
  EXPECT_FLOAT_EQ(t.localPosition.y, 2);
  Step(2, 0.125);
  // Top of the second hop, at 0.75 s, where the line has risen to 2.5.
  EXPECT_FLOAT_EQ(t.localPosition.y, 2.5f + 1.5f);
  Step(2, 0.125);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(t.localPosition, (Vector3{4, 3, 0}));
}

TEST_F(TweensTest, TheStartValueIsReadWhenTheDelayEnds) {
  Transform& t = NewObject().transform();
  Tween tw = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Step(1);
  EXPECT_TRUE(tw.IsActive());
  t.localPosition.x = 4;  // changed during the delay
  Step(1);                // the delay ends exactly: the tween begins from 4
  EXPECT_EQ(t.localPosition.x, 4);
  Step(2);
  // Half way from 4 to 10. A start value read at creation would give 5.
  EXPECT_FLOAT_EQ(t.localPosition.x, 7);
}

// The tween must not lose the rest of the frame in which its delay runs out: 0.125 s of a linear
// 10 units a second is 1.25, where waiting for the next frame would leave 0.
TEST_F(TweensTest, DelayTimeLeftOverWithinAFrameCountsTowardsTheTween) {
  Transform& t = NewObject().transform();
  Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.125f);
  Step(1);  // 0.125 s of delay, 0.125 s of tween
  EXPECT_FLOAT_EQ(t.localPosition.x, 1.25f);
}

// Both moves cover the same distance in the same time, so the gap between them comes from the time
// scale alone.
TEST_F(TweensTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
  Transform& game = NewObject("game").transform();
  Transform& real = NewObject("real").transform();
  Tweens::LocalMoveX(game, 10, 1).SetEase(Ease::Linear);
  Tween r = Tweens::LocalMoveX(real, 10, 1).SetEase(Ease::Linear).SetRealTime();
  Step(1);
  engine.time().timeScale = 0;
  Step(2);
  EXPECT_FLOAT_EQ(game.localPosition.x, 2.5f);
  EXPECT_FLOAT_EQ(real.localPosition.x, 7.5f);
  Step(2);
  EXPECT_FALSE(r.IsActive());
  EXPECT_EQ(real.localPosition.x, 10);
  EXPECT_FLOAT_EQ(game.localPosition.x, 2.5f);
  engine.time().timeScale = 0.5f;
  Step(1);
  // At half scale a 0.25 s frame counts as 0.125 s, and the game tween goes on from where it froze
  // without a jump.
  EXPECT_FLOAT_EQ(game.localPosition.x, 2.5f + 1.25f);
}

// At 0.75 s the tween is not over yet, so the exact 1 must come from limiting the eased value,
// about 1.06 here, and not from the final write of the end value.
TEST_F(TweensTest, FillAmountStaysWithinZeroAndOneThroughAnOvershootingEase) {
  Image& image = NewUIObject().AddComponent<Image>();
  image.fillAmount = 0;
  Tweens::FillAmount(image, 1, 1).SetEase(Ease::OutBack);
  Step(3);  // OutBack is above 1 here
  EXPECT_EQ(image.fillAmount, 1);
}

TEST_F(TweensTest, EndsOnTheFrameItsTimeIsUpDespiteFloatFrameTimes) {
  // Sixty float frames of 1/60 s add up to a little less than 1 s; the tween must not run a
  // frame late (nor the one after a delay).
  Transform& t = NewObject().transform();
  // The second tween waits one second and then runs for one, so it must end on frame 120. An error
  // at the end of the delay and one at the end of the run could add up to a late frame.
  Tween plain = Tweens::LocalMoveX(t, 1, 1);
  Tween delayed = Tweens::LocalMoveY(t, 1, 1).SetDelay(1);
  Step(59, 1.0 / 60);
  EXPECT_TRUE(plain.IsActive());
  Step(1, 1.0 / 60);
  EXPECT_FALSE(plain.IsActive());
  Step(59, 1.0 / 60);
  // Frame 119, one short of two seconds. The check before the last step guards against a tolerance
  // so wide that tweens end a frame early.
  EXPECT_TRUE(delayed.IsActive());
  Step(1, 1.0 / 60);
  EXPECT_FALSE(delayed.IsActive());
}

}  // namespace
}  // namespace fp::test
