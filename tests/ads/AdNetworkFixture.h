#pragma once
// AdNetworkFixture: a first scene with the ad facade, the dispatcher and both network adapters,
// the simulated SDKs configured per test from a short JSON text, and a requester object that
// records the result messages it receives.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AssignAdIds_Tq.h"
#include "ads/IntiizeLovin_Tq.h"
#include "ads/IntitializeAdmobAds_Tq.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "support/Harness.h"

namespace fp::test {

class AdNetworkFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // Loads the scene; `setup` may change the facade before anything starts.
  void Boot(const std::function<void(AssignAdIds_Tq&)>& setup = {});
  // Both SDKs' behaviour from JSON (AdSdkConfig); what it leaves out: instant, always filled.
  void Configure(std::string_view json);
  // Starts one network and steps until it reports back.
  void StartMediation();
  void StartSecondNetwork();

  MediationSdk& mediation() { return h.engine().System<MediationSdk>(); }
  SecondNetworkSdk& second() { return h.engine().System<SecondNetworkSdk>(); }
  AssignAdIds_Tq& facade() { return *AssignAdIds_Tq::instance; }
  IntiizeLovin_Tq& lovin() { return *IntiizeLovin_Tq::instance; }
  IntitializeAdmobAds_Tq& admob() { return *IntitializeAdmobAds_Tq::_instance; }
  // Makes the requester the current rewarded-video requester.
  void RequestFromRequester();
  // Foreground lost and regained.
  void ReturnToApp();
  int Count(std::string_view message) const;

  Harness h;
  std::vector<std::string> received;  // messages the requester got, in order
};

}  // namespace fp::test
