#pragma once
// PrefsBackend: where a PrefStore keeps its entries between runs.
//
//   LoadAll      every entry stored when the backend opened (the store calls it once, at its
//                start)
//   Commit       stores a set of changes as one unit: when it returns true all of them are
//                stored, when false none is (and the backend logs why)
//   Persistent   whether stored changes outlive the process
//
// Backends never throw.
#include "platform/prefs/PrefChanges.h"
#include "platform/prefs/PrefValue.h"

namespace fp {

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;

  virtual PrefMap LoadAll() = 0;
  virtual bool Commit(const PrefChanges& changes) = 0;
  virtual bool Persistent() const = 0;

 protected:
  PrefsBackend() = default;
  PrefsBackend(const PrefsBackend&) = default;
  PrefsBackend& operator=(const PrefsBackend&) = default;
};

}  // namespace fp
