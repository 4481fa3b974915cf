/*
 * Emits and moves particles on the CPU. Play starts emission, Update turns the rate into whole
 * particles and then moves and expires them, and EmitOne draws each one's starting values from the
 * system's own random stream. Two flags track the state: emission can end while playing_ stays
 * true until the last particle dies.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace fp {

// Mixing slot and generation gives systems different seeds; the unsigned arithmetic may wrap
// harmlessly.
void ParticleSystem::Awake() { rng_.Seed(id().slot * 2654435761u + id().generation); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

namespace {
// The particle systems on the object's children, at any depth (not its own).
template <typename F>
void ForChildSystems(Transform& t, F&& f) {
  for (Transform* child : t.children()) {
    if (auto* ps = child->gameObject().GetComponent<ParticleSystem>()) f(*ps);
    ForChildSystems(*child, f);
  }
}
}  // namespace

void ParticleSystem::Play() {
  PlayOwn();
  ForChildSystems(transform(), [](ParticleSystem& ps) {
    // Inactive or disabled children are skipped here, whereas Stop reaches them as well.
    if (ps.isActiveAndEnabled()) ps.PlayOwn();
  });
}

void ParticleSystem::PlayOwn() {
  // Playing a system that is already emitting keeps its emission going where it is, so an
  // effect played every step still emits at its rate; a burst is sent on every play.
  if (!isEmitting()) {
    if (!playing_) elapsed_ = 0;
    playing_ = emitting_ = true;
    emitCarry_ = 0;
  }
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
  emitting_ = false;
  ForChildSystems(transform(), [](ParticleSystem& ps) { ps.emitting_ = false; });
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap new particles are dropped, and living ones are never replaced.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform& t = transform();
  Particle p;
  p.position = t.position().xy();
  // Angle 0 points along +x, so 90 degrees turns the cone to the object's up.
  const float angle = (90.0f + t.worldRotationZ() + rng_.Range(-spread, spread)) * kDeg2Rad;
  const float speed = startSpeed * rng_.Range(0.7f, 1.15f);
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.lifetime = std::max(0.01f, startLifetime * rng_.Range(0.8f, 1.2f));
  p.size = startSize * (1 + rng_.Range(-sizeJitter, sizeJitter));
  p.color = startColorAlt.a > 0 ? Color::Lerp(startColor, startColorAlt, rng_.Value()) : startColor;
  if (randomSpin) {
    p.rotation = rng_.Range(0.0f, 360.0f);
    p.spin = rng_.Range(-360.0f, 360.0f);
  }
  particles_.push_back(p);
}

void ParticleSystem::Update() {
  const float dt = Engine::Current().time().deltaTime;
  if (playing_ && emitting_) {
    elapsed_ += dt;
    emitCarry_ += rateOverTime * dt;
    // Carries the fraction over to later frames. At rate 20 and 0.016 s a frame adds 0.32, so the
    // fourth reaches 1.28, emits one and keeps 0.28.
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    if (!loop && elapsed_ >= duration) emitting_ = false;
  }
  const float g = -9.81f * gravityModifier;
  // Particles emitted just above are moved and aged in this same frame.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace fp
