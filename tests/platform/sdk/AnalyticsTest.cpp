/*
 * Checks that the static sink lookups answer for the current engine and give null when no engine
 * or no sinks exist.
 */
#include "platform/sdk/Analytics.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/sdk/RecordingAnalytics.h"

namespace fp {
namespace {

TEST(AnalyticsTest, SinksBelongToTheirEngineAndANewEngineStartsWithNone) {
  EXPECT_EQ(Analytics::EventReport(), nullptr);  // no engine at all
  RecordingAnalytics recording;
  {
    Engine a;
    EXPECT_EQ(Analytics::Engine(), nullptr);
    a.System<Analytics>().Install(recording.Sinks());
    EXPECT_EQ(Analytics::EventReport(), &recording);
    EXPECT_EQ(Analytics::Design(), &recording);
    {
      Engine b;
      EXPECT_EQ(Analytics::EventReport(), nullptr);
      a.MakeCurrent();
      EXPECT_EQ(Analytics::Revenue(), &recording);
      // Makes b current again, so that its destruction, not the earlier switch, is what has to
      // bring a's sinks back.
      b.MakeCurrent();
    }
    EXPECT_EQ(Analytics::Engine(), &recording);
  }
  Engine later;
  EXPECT_EQ(Analytics::EventReport(), nullptr);
}

}  // namespace
}  // namespace fp
