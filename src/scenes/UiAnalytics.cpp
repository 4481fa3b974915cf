/*
 * Walks a built scene's root canvases and attaches GAEvents to the canvas, then to the panels
 * directly under it, then to the buttons found at any depth. A root that already carries GAEvents
 * is skipped whole, so tagging a scene twice adds nothing.
 */
#include "scenes/UiAnalytics.h"

#include <vector>

#include "ads/GAEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace fp {
namespace {

void Collect(Transform& t, std::vector<GameObject*>& buttons) {
  for (Transform* child : t.children()) {
    if (child->gameObject().GetComponent<Button>()) buttons.push_back(&child->gameObject());
    Collect(*child, buttons);
  }
}

}  // namespace

void UiAnalytics::Tag(Scene& scene) {
  for (GameObject* root : scene.rootObjects()) {
    if (!root->GetComponent<Canvas>() || root->GetComponent<GAEvents>()) continue;
    std::vector<GameObject*> buttons;
    Collect(root->transform(), buttons);
    if (buttons.empty()) continue;  // a canvas of pictures only, like the background
    root->AddComponent<GAEvents>();
    for (Transform* child : root->transform().children()) {
      GameObject& panel = child->gameObject();
      std::vector<GameObject*> inside;
      Collect(*child, inside);
      // A button right under the canvas gets its GAEvents from the loop below; without this test,
      // one with buttons inside would get two.
      if (!panel.GetComponent<Button>() && !inside.empty()) panel.AddComponent<GAEvents>();
    }
    for (GameObject* b : buttons) b->AddComponent<GAEvents>();
  }
}

}  // namespace fp
