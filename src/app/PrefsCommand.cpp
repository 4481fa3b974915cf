#include "app/PrefsCommand.h"

#include <charconv>
#include <ostream>

#include "app/CommandLine.h"
#include "platform/prefs/PrefStore.h"

namespace fp {

int PrefsCommand::Run(const CommandLine& cmd, PrefStore& store, std::ostream& out, std::ostream& err) {
  if (cmd.mode == CommandLine::Mode::PrefsList) {
    for (const auto& [key, value] : store.Entries()) out << key << '=' << value << '\n';
    return 0;
  }
  if (cmd.prefsText) {
    store.SetString(cmd.prefsKey, cmd.prefsValue);
  } else {
    int n = 0;
    const char* end = cmd.prefsValue.data() + cmd.prefsValue.size();
    if (std::from_chars(cmd.prefsValue.data(), end, n).ptr != end) {
      err << "not an integer: " << cmd.prefsValue << '\n';
      return 2;
    }
    store.SetInt(cmd.prefsKey, n);
  }
  if (!store.Persistent()) {
    err << "the preference file could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace fp
