#pragma once
// PrefTransaction: a scope whose preference changes reach the backend as one unit. Changes
// made while it lives are seen by reads at once; when the outermost scope on a store ends,
// all of them are committed together, so a failure stores all or none of them. A scope opened
// inside another on the same store joins it.
//
//   { PrefTransaction buy(store); store.SetInt("Coins", c - price); store.SetInt(item, 1); }
#include "platform/prefs/PrefStore.h"

namespace fp {

class PrefTransaction {
 public:
  explicit PrefTransaction(PrefStore& store);
  // A null store makes a scope that does nothing.
  explicit PrefTransaction(PrefStore* store);
  ~PrefTransaction();
  PrefTransaction(const PrefTransaction&) = delete;
  PrefTransaction& operator=(const PrefTransaction&) = delete;

 private:
  PrefStore* store_;
};

}  // namespace fp
