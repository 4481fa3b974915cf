#pragma once
// FloatSetter: an owned callable taking a float, the write side of a getter/setter tween.
// Like std::function<void(float)>, but it takes the float in a register and never checks for
// emptiness (an empty one does nothing), which matters when tens of thousands run a frame.
// Small trivially copyable callables (a lambda holding a pointer or two) live inside it;
// others are kept on the heap.
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace fp {

class FloatSetter {
 public:
  FloatSetter() = default;
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, FloatSetter> && std::is_invocable_v<std::decay_t<F>&, float>)
  FloatSetter(F&& f) {  // NOLINT: converts from any callable, as std::function does
    using D = std::decay_t<F>;
    if constexpr (sizeof(D) <= sizeof(storage_) && alignof(D) <= alignof(Storage) &&
                  std::is_trivially_copyable_v<D>) {
      ::new (static_cast<void*>(storage_.bytes)) D(std::forward<F>(f));
      call_ = [](Storage& s, float v) { (*std::launder(reinterpret_cast<D*>(s.bytes)))(v); };
    } else {
      storage_.heap = new D(std::forward<F>(f));
      call_ = [](Storage& s, float v) { (*static_cast<D*>(s.heap))(v); };
      destroy_ = [](Storage& s) { delete static_cast<D*>(s.heap); };
    }
  }
  FloatSetter(FloatSetter&& o) noexcept : call_(o.call_), destroy_(o.destroy_) {
    std::memcpy(&storage_, &o.storage_, sizeof(storage_));
    o.call_ = &Nothing;
    o.destroy_ = nullptr;
  }
  FloatSetter& operator=(FloatSetter&& o) noexcept {
    if (this != &o) {
      Reset();
      call_ = o.call_;
      destroy_ = o.destroy_;
      std::memcpy(&storage_, &o.storage_, sizeof(storage_));
      o.call_ = &Nothing;
      o.destroy_ = nullptr;
    }
    return *this;
  }
  FloatSetter(const FloatSetter&) = delete;
  FloatSetter& operator=(const FloatSetter&) = delete;
  ~FloatSetter() { Reset(); }

  void operator()(float value) { call_(storage_, value); }

 private:
  union Storage {
    void* heap;
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
  };
  static void Nothing(Storage&, float) {}
  void Reset() {
    if (destroy_) destroy_(storage_);
    call_ = &Nothing;
    destroy_ = nullptr;
  }

  void (*call_)(Storage&, float) = &Nothing;
  void (*destroy_)(Storage&) = nullptr;
  Storage storage_{};
};

}  // namespace fp
