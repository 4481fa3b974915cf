#pragma once
// MemoryInfo: the device's memory figures in megabytes, read from /proc/meminfo.
#include <string>
#include <string_view>

namespace fp {

struct MemoryFigures {
  int totalMB = 0;      // MemTotal
  int availableMB = 0;  // MemAvailable (MemFree on old kernels)
  long long availableKB = -1;  // the same in kilobytes, as read; -1 when the file has no such figure
};

class MemoryInfo {
 public:
  static MemoryFigures Read(const std::string& path = "/proc/meminfo");
  // Parses the text of a meminfo file; missing lines read as 0 (availableKB as -1).
  static MemoryFigures Parse(std::string_view text);
};

}  // namespace fp
