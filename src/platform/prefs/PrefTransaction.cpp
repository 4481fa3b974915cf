/*
 * Counts the open scopes on a store; each end lowers the count before calling Flush, which does
 * nothing until it reaches zero.
 */
#include "platform/prefs/PrefTransaction.h"

namespace fp {

PrefTransaction::PrefTransaction(PrefStore& store) : PrefTransaction(&store) {}

PrefTransaction::PrefTransaction(PrefStore* store) : store_(store) {
  if (store_ != nullptr) ++store_->transactionDepth_;
}

PrefTransaction::~PrefTransaction() {
  if (store_ == nullptr) return;
  --store_->transactionDepth_;
  store_->Flush();
}

}  // namespace fp
