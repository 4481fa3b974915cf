/*
 * Carries out one preference request and turns the result into an exit code: 0 for success, 1 for
 * a file that cannot be read or written, 2 for a value that is refused. Listing works from the
 * backend's inspection of the file and opens no store, while setting goes through an opened store.
 * Entries go to the output stream and complaints to the error stream, so the two don't mix.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <ostream>
#include <variant>

#include "app/CommandLine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace fp {
namespace {

int List(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  PrefMap entries;
  std::string reason;
  switch (SqlitePrefsBackend::Inspect(file, entries, reason)) {
    case PrefsFileState::Missing:
      // A missing file is an empty listing, not an error.
      return 0;
    case PrefsFileState::Damaged:
      err << "fruitpress: " << file.string() << " is damaged (" << reason
          << "); it is left as it is: the game moves it aside to " << file.filename().string()
          << ".corrupt-N and starts fresh when it next runs\n";
      return 1;
    case PrefsFileState::Unreadable:
      err << "fruitpress: cannot read " << file.string() << " (" << reason << ")\n";
      return 1;
    case PrefsFileState::Read:
      break;
  }
  for (const auto& [key, value] : entries) {
    out << PrefsCommand::Escape(key, true) << '=';
    if (const int* number = std::get_if<int>(&value)) {
      out << *number;
    } else {
      out << PrefsCommand::Escape(std::get<std::string>(value), false);
    }
    out << '\n';
  }
  return 0;
}

}  // namespace

std::string PrefsCommand::Escape(std::string_view text, bool isKey) {
  constexpr const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a byte such as 0xc3 is negative and would count as a control character
    // below without this cast.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      // The first unescaped = on a line ends the key, so one inside a value can stay as it is.
      case '=':
        out += isKey ? "\\=" : "=";
        continue;
      default:
        break;
    }
    // Byte 0x1b becomes \x1b: the high half picks the 1, the low half the b. Bytes from 0x80 up
    // pass through, so UTF-8 text stays readable.
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

int PrefsCommand::Run(const CommandLine& cmd, const std::filesystem::path& file, std::ostream& out,
                      std::ostream& err) {
  if (cmd.mode == CommandLine::Mode::PrefsList) return List(file, out, err);
  int n = 0;
  const char* end = cmd.prefsValue.data() + cmd.prefsValue.size();
  if (!cmd.prefsText && std::from_chars(cmd.prefsValue.data(), end, n).ptr != end) {
    err << "not an integer: " << cmd.prefsValue << '\n';
    return 2;
  }
  // The number is parsed before this, so a refused value returns without the store being opened.
  auto store = PrefStore::OpenFile(file);
  if (cmd.prefsText) {
    store->SetString(cmd.prefsKey, cmd.prefsValue);
  } else {
    store->SetInt(cmd.prefsKey, n);
  }
  if (!store->Persistent() || store->Unsaved() > 0) {
    err << "the preference file could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace fp
