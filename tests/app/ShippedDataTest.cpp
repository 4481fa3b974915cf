#include <gtest/gtest.h>

#include "app/ShippedRemoteSettings.h"
#include "platform/sdk/RemoteSettings.h"
#include "support/Harness.h"

namespace fp {
namespace {

// The game ships with the cross-promotion switched on until a document of its own replaces it.
TEST(ShippedDataTest, TheShippedRemoteSettingsReadAndShowAds) {
  test::Harness h;
  auto& remote = RemoteSettings::current();
  ASSERT_TRUE(remote.LoadText(ShippedRemoteSettings(), "shipped"));
  EXPECT_TRUE(remote.GetBool("showAds", false));
}

}  // namespace
}  // namespace fp
