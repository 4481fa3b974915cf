#pragma once
// GAEvents: user-interface design events of a panel or a button, sent to the design-event
// sink (value 0) only once that sink is initialised.
//   panel (no Button on the object): "UI: <scene>: <panel>: Opens" when enabled, "... close"
//     when disabled; a panel whose object name contains "Canvas" is "Main Scene";
//   button: "UI: <scene>: <panel>: <button>_ButtonClick" on every click, the panel being the
//     TempPanelname of the nearest ancestor GAEvents (else "Main Scene").
// A button gains one more click handler every time its object is enabled, and none is ever
// removed: a button whose panel opened twice reports each click twice.
#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace fp {

class GAEvents : public MonoBehaviour {
 public:
  static constexpr const char* kMainScene = "Main Scene";

  std::string EventString;  // the last prefix built
  bool customSceen = false, customPanel = false, customButton = false;
  std::string CustomSceenName, customPanelName, customButtonName;
  std::string TempPanelname;
  std::string OpenString = "Opens";
  std::string closeString = "close";
  std::string clickString = "ButtonClick";

  void OnEnable() override;
  void OnDisable() override;
  void OnClick();

  // The prefix for this object, kept in EventString (and its panel in TempPanelname).
  std::string BuildPrefix();
  std::string TypeName() const override { return "GAEvents"; }

 private:
  void Send(const std::string& eventId);
};

}  // namespace fp
