#include "ads/GeneralScript.h"

namespace fp {

void GeneralScript::SendExceptionEmail(std::string_view /*exception*/, std::string_view /*function*/) {}

}  // namespace fp
