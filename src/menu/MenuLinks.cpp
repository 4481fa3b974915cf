/*
 * Takes a link address from the ad facade or a constant and passes it to the device's URL opener;
 * trouble at either step goes to the log.
 */
#include "menu/MenuLinks.h"

#include <string>

#include "ads/AssignAdIds_Tq.h"
#include "core/PrefKeys.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {
namespace {

// The facade's link, or empty (logged) when the facade is not there.
std::string FacadeLink(std::string AssignAdIds_Tq::*field, const char* what) {
  // The pointer to member lets one helper serve three links, so the check for a missing facade
  // stands in one place.
  if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) return ads->*field;
  Log::Error(std::string("MenuLinks: no ad framework facade; the ") + what + " link has no address");
  return {};
}

void OpenLink(const std::string& url, const char* what) {
  if (!Device::current().urlOpener().Open(url)) {
    Log::Warning(std::string("MenuLinks: the ") + what + " link \"" + url + "\" was not opened");
  }
}

}  // namespace

void MenuLinks::RateUs() {
  OpenLink(FacadeLink(&AssignAdIds_Tq::rates_us, "rate"), "rate");
  // OpenLink reports nothing back, so the preference is stored whether or not a page opened.
  PlayerPrefs::SetInt(PrefKeys::RatePref, 1);
}

void MenuLinks::PrivacyPolicy() { OpenLink(FacadeLink(&AssignAdIds_Tq::privacypolicy, "privacy"), "privacy"); }

void MenuLinks::MoreGames() { OpenLink(FacadeLink(&AssignAdIds_Tq::moreGames, "more games"), "more games"); }

void MenuLinks::TermsOfUse() { OpenLink(kTermsOfUse, "terms"); }

}  // namespace fp
