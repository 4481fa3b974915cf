/*
 * Keeps the physics world's list in step with this collider: enabling registers it, disabling
 * removes it.
 */
#include "platform/physics2d/Collider2D.h"

#include "platform/engine/Engine.h"
#include "platform/physics2d/Physics2D.h"

namespace fp {

void Collider2D::OnEnable() { Engine::Current().System<Physics2D>().Register(*this); }
void Collider2D::OnDisable() { Engine::Current().System<Physics2D>().Unregister(*this); }

}  // namespace fp
