#pragma once
// Toast: the platform's short on-screen notice. Shown messages are logged and kept, and the
// one on screen (with the time left) is what the renderer draws.
#include <string>
#include <vector>

namespace fp {

enum class ToastLength { Short, Long };

class Toast {
 public:
  static constexpr double kShortSeconds = 2.0;
  static constexpr double kLongSeconds = 3.5;

  // Shows `text` now (replacing what was shown), for the length's time of real time.
  void Show(std::string text, ToastLength length, double now);
  // The text on screen at `now`, or empty.
  const std::string& Visible(double now) const;
  const std::vector<std::string>& history() const { return history_; }

 private:
  std::string text_;
  double until_ = 0;
  std::vector<std::string> history_;
};

}  // namespace fp
