/*
 * Checks a link, records it and hands it to Launch, which subclasses replace. The spawning version
 * starts a child process and returns at once, keeping its pid. Reap must be called regularly to
 * collect the ended children, or they stay as zombies.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

extern char** environ;

namespace fp {

bool UrlOpener::IsWebLink(std::string_view url) {
  auto startsWith = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    }
    return true;
  };
  std::size_t hostAt = 0;
  if (startsWith("https://")) {
    hostAt = 8;
  } else if (startsWith("http://")) {
    hostAt = 7;
  } else {
    return false;
  }
  if (url.size() <= hostAt) return false;
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsWebLink(url)) {
    Log::Error("Refused to open a link that is not http or https: " + std::string(url));
    return false;
  }
  // Recorded before launching, so a link whose opener fails to start is still listed.
  opened_.emplace_back(url);
  return Launch(std::string(url));
}

bool SpawnUrlOpener::Launch(const std::string& url) {
  std::string program = program_;
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    // posix_spawnp returns its error number directly, so the message uses rc and not errno.
    Log::Error("Could not start " + program_ + " to open " + url + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);  // collected by Reap once it ends, never waited for in a frame
  return true;
}

void SpawnUrlOpener::Reap() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // finished, or no longer ours
  });
}

}  // namespace fp
