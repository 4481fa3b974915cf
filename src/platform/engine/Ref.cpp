/*
 * Turns a failed handle access into an exception that tells a destroyed target from one never
 * assigned.
 */
#include "platform/engine/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace fp {

void ThrowMissingReference(const char* typeName, bool wasSet) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free; if it fails, the raw name is used.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && d ? d.get() : typeName;
  // "fp::Image" becomes "Image".
  if (const auto pos = name.rfind("::"); pos != std::string::npos) name.erase(0, pos + 2);
  if (wasSet) {
    throw MissingReferenceException("The object of type '" + name +
                                    "' has been destroyed but you are still trying to access it.");
  }
  throw MissingReferenceException("The variable of type '" + name + "' has not been assigned.");
}

}  // namespace fp
