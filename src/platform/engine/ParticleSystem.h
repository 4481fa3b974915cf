#pragma once
// ParticleSystem: a small CPU particle system for juice streams, splashes, fruit pieces and
// confetti. Particles live in world space; the renderer draws them as tinted sprites.
//
//   Play() / Stop() (emission stops, live particles finish) / Clear() / Emit(n) / isPlaying
//   Play and Stop include the systems on the object's children; playing a system that is
//   already emitting keeps its rate going (each play still sends its burst)
//   startColor, startLifetime, startSpeed, startSize, gravityModifier (world units / s^2),
//   rateOverTime (particles / s), burstCount (emitted at Play), duration and loop,
//   spread (cone half-angle in degrees around the object's up), sizeOverLifetimeEnd (size
//   multiplier at death), fadeOut (alpha fades to 0 over life)
// The system draws its own random numbers, so effects never disturb the game's random stream.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"

namespace fp {

struct Particle {
  Vector2 position;
  Vector2 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 0.2f;
  float rotation = 0;
  float spin = 0;
  Color color;
};

class ParticleSystem : public Behaviour {
 public:
  Sprite sprite;
  Color startColor = Color::white();
  Color startColorAlt = Color::clear();  // when set (alpha > 0), colours mix between the two
  float startLifetime = 1;
  float startSpeed = 3;
  float startSize = 0.25f;
  float sizeJitter = 0.3f;  // fraction of random size variation
  float gravityModifier = 0;
  float rateOverTime = 20;
  int burstCount = 0;
  float duration = 1;
  bool loop = true;
  bool playOnAwake = false;
  float spread = 25;
  float sizeOverLifetimeEnd = 1;
  bool fadeOut = true;
  bool randomSpin = false;
  int maxParticles = 400;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void Play();
  void Stop();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void OnEnable() override;  // playOnAwake plays each time the system comes alive
  void Update() override;
  void CollectAssets(std::vector<std::string>& out) const override {
    if (sprite && !sprite.data()->texture) out.push_back(sprite.name());
  }
  std::string TypeName() const override { return "ParticleSystem"; }

 private:
  void PlayOwn();
  void EmitOne();
  std::vector<Particle> particles_;
  RandomStream rng_{0x9a27u};
  bool playing_ = false;
  bool emitting_ = false;
  float elapsed_ = 0;
  float emitCarry_ = 0;
};

}  // namespace fp
