#pragma once
// SdkEvent: a callback list of an ad SDK. Subscribers are called in the order they were added;
// the SDKs fire events only from their own frame step, never inside a call made to them.
//
//   sdk.Interstitial.OnAdLoaded.Add([](const std::string& unit, const MediationAdInfo& info) {...});
#include <functional>
#include <vector>

namespace fp {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(const Args&...)>;
  void Add(Handler h) { handlers_.push_back(std::move(h)); }
  void Clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  void Fire(const Args&... args) const {
    // A handler may subscribe further handlers: call the ones present now.
    const std::vector<Handler> now = handlers_;
    for (const Handler& h : now) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace fp
