/*
 * Builds the text of a design event from scene, panel and button names, and sends it when a panel
 * is enabled or disabled or a button is clicked. Each route goes through BuildPrefix, which also
 * stores the panel name that buttons further down the hierarchy look up, and ends in Send.
 */
#include "ads/GAEvents.h"

#include "ads/AdGuard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/DesignEventSink.h"
#include "platform/ui/Button.h"

namespace fp {

void GAEvents::OnEnable() {
  AdGuard::Run("GAEvents.OnEnable", [&] {
    if (Button* button = gameObject().GetComponent<Button>()) {
      // The button keeps this listener, so it holds a Ref and checks it on each click instead of
      // capturing this.
      Ref<GAEvents> self(*this);
      button->onClick.AddListener([self] {
        if (GAEvents* e = self.get()) e->OnClick();
      });
      return;
    }
    Send(BuildPrefix() + OpenString);
  });
}

void GAEvents::OnDisable() {
  AdGuard::Run("GAEvents.OnDisable", [&] {
    if (gameObject().GetComponent<Button>()) return;
    Send(BuildPrefix() + closeString);
  });
}

void GAEvents::OnClick() {
  AdGuard::Run("GAEvents.OnClick", [&] { Send(BuildPrefix() + clickString); });
}

std::string GAEvents::BuildPrefix() {
  const std::string scene = customSceen ? CustomSceenName : SceneManager::GetActiveScene().name();
  const std::string& objectName = gameObject().name;
  std::string panel;
  if (gameObject().GetComponent<Button>()) {
    const std::string name = customButton ? customButtonName : objectName;
    if (customPanel) {
      panel = customPanelName;
    } else {
      panel = kMainScene;
      // Starts at the parent, so a button never takes its own TempPanelname. With scene "Menu",
      // panel "Shop" and button "Buy" the result is "UI: Menu: Shop: Buy_".
      for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (const GAEvents* owner = t->gameObject().GetComponent<GAEvents>()) {
          panel = owner->TempPanelname;
          break;
        }
      }
    }
    EventString = "UI: " + scene + ": " + panel + ": " + name + "_";
  } else {
    if (customPanel) {
      panel = customPanelName;
    } else if (objectName.find("Canvas") != std::string::npos) {
      panel = kMainScene;
    } else {
      panel = objectName;
    }
    EventString = "UI: " + scene + ": " + panel + ": ";
  }
  // Stored even when Send then drops the event.
  TempPanelname = panel;
  return EventString;
}

void GAEvents::Send(const std::string& eventId) {
  DesignEventSink* sink = Analytics::Design();
  if (sink && sink->IsInitialized()) sink->DesignEvent(eventId, 0);
}

}  // namespace fp
