#pragma once
// SceneDump: prints the live hierarchy (names, active flags, local positions, sprites) for
// debugging, one object a line, indented by depth.
#include <iosfwd>

namespace fp {

class Engine;

class SceneDump {
 public:
  static void Write(Engine& engine, std::ostream& out);
};

}  // namespace fp
