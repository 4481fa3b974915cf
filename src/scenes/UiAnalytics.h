#pragma once
// UiAnalytics: the design events of a scene's user interface, placed once the scene is built.
// Every canvas at the scene's root that holds buttons carries a GAEvents (its panel is "Main Scene"), so does
// every panel directly under it that holds buttons (its own name), and every button below
// (reported under the nearest of those).
//   UI: JuiceMaking: Main Scene: Opens                         the scene's canvas shows
//   UI: JuiceMaking: SettingsPanel: Opens / close              a panel shows and hides
//   UI: JuiceMaking: SettingsPanel: CrossBtn_ButtonClick       a button in it is pressed
namespace fp {

class Scene;

class UiAnalytics {
 public:
  UiAnalytics() = delete;
  static void Tag(Scene& scene);
};

}  // namespace fp
