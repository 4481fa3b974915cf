#pragma once
// AdGuard: runs one operation of the ad framework so that no exception leaves it. A caught
// exception ends the operation, is logged as a warning for engineers and is handed to
// GeneralScript::SendExceptionEmail with the label "function not set". State the operation
// changed before it threw stays changed.
//
//   AdGuard::Run("AssignAdIds_Tq.ShowBanner", [&] { ... });
#include <exception>
#include <string>

#include "ads/GeneralScript.h"
#include "platform/engine/Log.h"

namespace fp {

class AdGuard {
 public:
  static constexpr const char* kFunctionLabel = "function not set";

  template <class F>
  static void Run(const char* operation, F&& fn) noexcept {
    try {
      fn();
    } catch (const std::exception& e) {
      Caught(operation, e.what());
    } catch (...) {
      Caught(operation, "unknown exception");
    }
  }

 private:
  static void Caught(const char* operation, const char* what) noexcept {
    try {
      Log::Warning(std::string("ad framework: ") + operation + " ended by an exception: " + what);
      GeneralScript::SendExceptionEmail(what, kFunctionLabel);
    } catch (...) {  // nothing may leave the guard, not even a failing log
    }
  }
};

}  // namespace fp
