/*
 * Ties the info panel's fade and the ad banner to the enable and disable handlers, and passes the
 * link buttons on to MenuLinks.
 */
#include "menu/PopPanel.h"

#include <exception>
#include <string>

#include "ads/AssignAdIds_Tq.h"
#include "menu/MenuLinks.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace fp {

void PopPanel::OnEnable() {
  if (Image* image = gameObject().GetComponent<Image>()) Tweens::Fade(*image, 1, 0.2f);
  if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) ads->HideBanner();
}

void PopPanel::OnDisable() {
  // A failure here (a scene being unloaded under it) is dropped.
  try {
    if (Image* image = gameObject().GetComponent<Image>()) {
      // The fade-in may still be running; it is stopped first so that it cannot raise the alpha
      // again after the reset below.
      Tweens::Kill(*image);
      image->color = {1, 1, 1, 0};
    }
    const GameObject* menu = MainmenuPanel.get();
    // A missing menu panel counts as a menu that is not showing, so the banner comes back.
    if (!(menu && menu->activeSelf())) {
      if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) ads->ShowBanner();
    }
  } catch (const std::exception& e) {
    Log::Info(std::string("PopPanel: ") + e.what());
  }
}

void PopPanel::RateUsLink() { MenuLinks::RateUs(); }
void PopPanel::PrivacyPolicyLink() { MenuLinks::PrivacyPolicy(); }
void PopPanel::MoreGames() { MenuLinks::MoreGames(); }
void PopPanel::termUse() { MenuLinks::TermsOfUse(); }

}  // namespace fp
