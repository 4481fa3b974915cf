/*
 * Holds back the ad start-up until consent is on record, and runs the same list of actions again
 * on later launches. Both ways in, ShowPolicy with a stored acceptance and AcceptOurPrivacyPolicy
 * from the panel, go through RunAcceptActions, so the start-up work is the same either way.
 */
#include "ads/PrivacyPanel_Tq.h"

#include "ads/AdGuard.h"
#include "ads/AdsInitilizer.h"
#include "ads/AssignAdIds_Tq.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {

void PrivacyPanel_Tq::ShowPolicy() {
  AdGuard::Run("PrivacyPanel_Tq.ShowPolicy", [&] {
    // Set before the accept actions run, so those that read the flag find it already true.
    AdsInitilizer::PersonlizedAds = true;
    if (PlayerPrefs::GetInt(kAcceptedKey, 0) == 1) {
      RunAcceptActions();
      if (GameObject* panel = PPPanel.get()) panel->SetActive(false);
    } else if (GameObject* panel = PPPanel.get()) {
      panel->SetActive(true);
    }
  });
}

void PrivacyPanel_Tq::AcceptOurPrivacyPolicy() {
  AdGuard::Run("PrivacyPanel_Tq.AcceptOurPrivacyPolicy", [&] {
    RunAcceptActions();
    PlayerPrefs::SetInt(kAcceptedKey, 1);
    if (GameObject* panel = PPPanel.get()) panel->SetActive(false);
  });
}

void PrivacyPanel_Tq::VisitWebsite() {
  AdGuard::Run("PrivacyPanel_Tq.VisitWebsite", [&] {
    const AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get();
    if (!facade || facade->privacypolicy.empty()) {
      Log::Warning("ads: no privacy-policy link to open");
      return;
    }
    Device::current().urlOpener().Open(facade->privacypolicy);
  });
}

void PrivacyPanel_Tq::LoadMe() {
  AdGuard::Run("PrivacyPanel_Tq.LoadMe", [&] { SceneManager::LoadScene(1); });
}

// An active panel under an inactive parent does not count as showing, and neither does a missing
// one.
bool PrivacyPanel_Tq::showing() const {
  const GameObject* panel = PPPanel.get();
  return panel && panel->activeInHierarchy();
}

void PrivacyPanel_Tq::RunAcceptActions() {
  for (const auto& action : OnAcceptPolicy) {
    if (action) action();
  }
}

}  // namespace fp
