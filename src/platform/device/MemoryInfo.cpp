/*
 * Reads a meminfo file whole, then picks single figures out of its text. A file that cannot be
 * opened gives the same result as a text with no matching lines.
 */
#include "platform/device/MemoryInfo.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace fp {
namespace {

long long Field(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while ((at = text.find(name, at)) != std::string_view::npos) {
    // A name counts only at the start of a line, so a match inside a longer name is passed over.
    if (at == 0 || text[at - 1] == '\n') break;
    at += name.size();
  }
  if (at == std::string_view::npos) return -1;
  std::size_t p = at + name.size();
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  long long kb = 0;
  const auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), kb);
  (void)end;
  return ec == std::errc() ? kb : -1;
}

}  // namespace

MemoryFigures MemoryInfo::Parse(std::string_view text) {
  MemoryFigures m;
  const long long total = Field(text, "MemTotal:");
  long long avail = Field(text, "MemAvailable:");
  if (avail < 0) avail = Field(text, "MemFree:");
  // Whole megabytes, rounded down: 2047 kB gives 1.
  m.totalMB = total > 0 ? static_cast<int>(total / 1024) : 0;
  m.availableMB = avail > 0 ? static_cast<int>(avail / 1024) : 0;
  m.availableKB = avail;
  return m;
}

MemoryFigures MemoryInfo::Read(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str());
}

}  // namespace fp
