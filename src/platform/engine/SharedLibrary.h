#pragma once
// A shared library opened when it is first needed rather than linked at start, so a game that
// never uses it never maps it. Its functions are looked up by name into a table of function
// pointers. The library stays loaded for the life of the process.
#include <dlfcn.h>

#include <initializer_list>
#include <string>

namespace fp {

class SharedLibrary {
 public:
  // Opens the first of `names` that loads (the versioned name first); false, with the loader's
  // reason in `why`, if none does.
  bool Open(std::initializer_list<const char*> names, std::string* why) {
    for (const char* name : names) {
      if ((handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) return true;
    }
    const char* reason = dlerror();
    if (why) *why = reason ? reason : "not found";
    return false;
  }

  // Points `fn` at the library's `symbol`; a missing one leaves `fn` null and complete() false.
  template <typename Fn>
  void Find(Fn*& fn, const char* symbol) {
    fn = reinterpret_cast<Fn*>(dlsym(handle_, symbol));
    complete_ = complete_ && fn != nullptr;
  }

  // Every function asked for with Find was there.
  bool complete() const { return complete_; }

 private:
  void* handle_ = nullptr;
  bool complete_ = true;
};

}  // namespace fp
