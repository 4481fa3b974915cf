/*
 * Deactivates its own game object as soon as it starts.
 */
#include "flow/LoadScreenWithNativeAd_Tq.h"

#include "platform/engine/GameObject.h"

namespace fp {

void LoadScreenWithNativeAd_Tq::Start() { gameObject().SetActive(false); }

}  // namespace fp
