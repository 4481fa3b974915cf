// Command lines: the input is the arguments, separated by NUL bytes. Any of them is parsed
// without a crash, and a line that parses has sane values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  std::string error;
  const auto cmd = fp::CommandLine::Parse(args, error);
  if (!cmd) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (cmd->screenshotAt &&
      (!std::isfinite(*cmd->screenshotAt) || *cmd->screenshotAt < 0 ||
       *cmd->screenshotAt > fp::PlayScript::kMaxSeconds)) {
    std::abort();
  }
  if (cmd->frames && *cmd->frames < 0) std::abort();
  return 0;
}
