#pragma once
// GeneralScript: the ad framework's exception-report hook. It receives every exception the
// framework's guard catches, with the name of the function (always "function not set").
// It reports nothing anywhere: the framework never surfaces its failures.
#include <string_view>

namespace fp {

class GeneralScript {
 public:
  GeneralScript() = delete;
  static void SendExceptionEmail(std::string_view exception, std::string_view function);
};

}  // namespace fp
