#pragma once
// MemoryPrefsBackend: keeps entries for the life of the object only (tests, and the fallback
// when no file can be used). It may start from given entries; Stored() shows what was committed.
#include "platform/prefs/PrefsBackend.h"

namespace fp {

class MemoryPrefsBackend final : public PrefsBackend {
 public:
  MemoryPrefsBackend() = default;
  explicit MemoryPrefsBackend(PrefMap entries);

  PrefMap LoadAll() override;
  bool Commit(const PrefChanges& changes) override;
  bool Persistent() const override { return false; }

  const PrefMap& Stored() const { return entries_; }

 private:
  PrefMap entries_;
};

}  // namespace fp
