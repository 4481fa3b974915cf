// Preference files from the disk: any bytes in prefs.db are looked at, listed and opened
// without a crash, and a store opened on them works (a damaged file is moved aside).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/PrefsCommand.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps fuzzers running side by side out of each other's files. The
// static initialiser runs once, on the first call, and also silences the console log.
const fs::path& Folder() {
  static const fs::path folder = [] {
    fp::Log::SetConsole(false);
    fs::path f = fs::temp_directory_path() / ("fp-fuzz-prefs-" + std::to_string(getpid()));
    fs::create_directories(f);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return f;
  }();
  return folder;
}

// Aborts if an escaped text still holds a control character. The cast matters where char is
// signed: byte 0xC3 would be -61 and wrongly count as below 0x20.
void CheckEscaped(const std::string& text) {
  const std::string escaped = fp::PrefsCommand::Escape(text, true);
  for (const char c : escaped) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = Folder();
  std::error_code ec;
  // Clears what the previous input left, including files moved aside, so each run depends on its
  // own bytes alone.
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
  const fs::path file = folder / "prefs.db";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Inspect opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                              static_cast<std::streamsize>(size));

  fp::PrefMap entries;
  std::string reason;
  if (fp::SqlitePrefsBackend::Inspect(file, entries, reason) == fp::PrefsFileState::Read) {
    for (const auto& [key, value] : entries) {
      CheckEscaped(key);
      if (const std::string* text = std::get_if<std::string>(&value)) CheckEscaped(*text);
    }
  }
  {
    // The inner scope destroys this store before the file is opened again, so the second check
    // reads what was really saved.
    auto store = fp::PrefStore::OpenFile(file, fp::PrefsSync::Off);
    store->SetInt("LevelNum", 7);
    if (store->GetInt("LevelNum") != 7) std::abort();
  }
  auto reopened = fp::PrefStore::OpenFile(file, fp::PrefsSync::Off);
  if (reopened->GetInt("LevelNum") != 7) std::abort();  // the store works after any file
  return 0;
}
