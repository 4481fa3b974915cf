/*
 * Keeps one current text with its end time: a long toast shown at 10.0 is visible until just
 * before 13.5.
 */
#include "platform/device/Toast.h"

#include "platform/engine/Log.h"

namespace fp {

void Toast::Show(std::string text, ToastLength length, double now) {
  Log::Info("toast: " + text);
  history_.push_back(text);
  text_ = std::move(text);
  until_ = now + (length == ToastLength::Long ? kLongSeconds : kShortSeconds);
}

const std::string& Toast::Visible(double now) const {
  static const std::string none;
  return now < until_ ? text_ : none;
}

}  // namespace fp
