#pragma once
// CutterCOl: the cutter of the juicer machine. Only its place in the scene exists so far; the
// press, contact and cutting logic join it with the cutter-and-press work.
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class CutterCOl : public MonoBehaviour {
 public:
  std::string TypeName() const override { return "CutterCOl"; }
};

}  // namespace fp
