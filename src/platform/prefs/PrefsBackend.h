#pragma once
// PrefsBackend: where a PrefStore keeps its entries between runs.
//
//   LoadAll                     every entry stored when the backend opened (the store calls it
//                               once, at its start)
//   Write / Delete / DeleteAll  change one entry or all; each returns once the change is stored
//   Persistent                  whether stored changes outlive the process
//
// Backends never throw: a change that cannot be stored returns false and the backend logs why.
#include <string_view>

#include "platform/prefs/PrefValue.h"

namespace fp {

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;

  virtual PrefMap LoadAll() = 0;
  virtual bool Write(std::string_view key, const PrefValue& value) = 0;
  virtual bool Delete(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  virtual bool Persistent() const = 0;

 protected:
  PrefsBackend() = default;
  PrefsBackend(const PrefsBackend&) = default;
  PrefsBackend& operator=(const PrefsBackend&) = default;
};

}  // namespace fp
