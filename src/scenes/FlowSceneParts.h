#pragma once
// FlowSceneParts: the pieces the splash, loading and about scenes share, and the offline
// popup that every playable scene carries.
//
//   Backdrop       the warm sunburst stretched over a canvas
//   Label          a text in a rectangle
//   CaptionButton  a 3D button picture with a caption; the caller binds its click
//   OfflinePopup   its own canvas over everything: dim backdrop, the sleepy cloud, a caption,
//                  a Retry button, and the watch (NoInternetPopup) that shows it
#include <string>

#include "platform/engine/Math.h"

namespace fp {

class Button;
class NoInternetPopup;
class RectTransform;
class SceneKit;
class Text;
class Transform;

class FlowSceneParts {
 public:
  static constexpr const char* kOfflineCanvas = "OfflineCanvas";

  static RectTransform& Backdrop(SceneKit& kit, Transform& canvas);
  static Text& Label(SceneKit& kit, const std::string& name, Transform* parent, std::string text, Vector2 size,
                     Vector2 pos, int fontSize);
  static Button& CaptionButton(SceneKit& kit, const std::string& name, Transform* parent, const std::string& sprite,
                               std::string caption, Vector2 pos);
  static NoInternetPopup& OfflinePopup(SceneKit& kit);
  // Anchors a rectangle to its parent's edges.
  static void Stretch(RectTransform& rt);
};

}  // namespace fp
