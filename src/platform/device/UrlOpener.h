#pragma once
// UrlOpener: opens web links in the user's browser. Only http and https links are opened; the
// opener program is started directly with the link as its one argument (no shell), so a link
// can never become a command. Every link asked for is recorded.
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Returns whether the link was accepted (and handed to the opener).
  bool Open(std::string_view url);
  const std::vector<std::string>& opened() const { return opened_; }
  static bool IsWebLink(std::string_view url);
  // Collects opener processes that have finished (called once a frame).
  virtual void Reap() {}

 protected:
  virtual bool Launch(const std::string& /*url*/) { return true; }

 private:
  std::vector<std::string> opened_;
};

// Starts `program url` as a child process (default program: xdg-open).
class SpawnUrlOpener : public UrlOpener {
 public:
  explicit SpawnUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  void Reap() override;
  std::size_t running() const { return children_.size(); }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::string program_;
  std::vector<int> children_;  // opener processes not yet collected
};

}  // namespace fp
