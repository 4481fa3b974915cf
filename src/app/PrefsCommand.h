#pragma once
// PrefsCommand: `fruitpress prefs`, for testers and support: lists the stored preferences as
// sorted key=value lines, or stores one value.
#include <iosfwd>

namespace fp {

class PrefStore;
struct CommandLine;

class PrefsCommand {
 public:
  // Returns the process exit code.
  static int Run(const CommandLine& cmd, PrefStore& store, std::ostream& out, std::ostream& err);
};

}  // namespace fp
