#pragma once
// Text: a UI label drawn inside its rect with the game's font.
#include <string>

#include "platform/ui/Graphic.h"

namespace fp {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 48;  // reference pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = true;
  bool outline = false;  // a dark outline for text over pictures
  Color outlineColor{0, 0, 0, 0.6f};

  Text() { raycastTarget = false; }
  std::string TypeName() const override { return "Text"; }
};

}  // namespace fp
