/*
 * Builds the object tree that holds the game's sounds: a SoundManagerObj on the root with one
 * general source, a child object with its own AudioSource for each named sound, and loose clips
 * that get no source of their own. Everything is handed over through the manager's fields, the
 * confetti object included.
 */
#include "scenes/SoundBuilder.h"

#include "core/SoundManagerObj.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "scenes/SceneKit.h"

namespace fp {

void BuildSound(SceneKit& kit) {
  GameObject& root = kit.Obj("SoundManager", nullptr);
  SoundManagerObj& sm = root.AddComponent<SoundManagerObj>();
  sm.A_Source = &root.AddComponent<AudioSource>();
  // Each named sound has a source to itself, so its loop flag and volume are set once here and one
  // sound can play over another.
  auto source = [&](const char* name, const char* clip, bool loop, float volume) {
    AudioSource& a = kit.Obj(name, &root.transform()).AddComponent<AudioSource>();
    a.clip = AudioClip::Named(clip);
    a.loop = loop;
    a.volume = volume;
    return Ref<AudioSource>(a);
  };
  sm.juicerMachine = source("juicerMachine", "machine_loop", true, 0.6f);
  sm.GrindSound = source("GrindSound", "grinding", true, 0.8f);
  sm.IcecreamSound = source("IcecreamSound", "cream", true, 0.8f);
  sm.BarSound = source("BarSound", "bar_fill", false, 0.8f);
  sm.StarSound = source("StarSound", "star1", false, 1);
  sm.AngrySound = source("AngrySound", "angry_customer", false, 1);
  sm.HappySound = source("HappySound", "happy_customer", false, 1);
  sm.ShineSound = source("ShineSound", "shine", false, 1);
  sm.SadSound = source("SadSound", "sad", false, 1);
  sm.Clicks = {AudioClip::Named("click1"), AudioClip::Named("click2"), AudioClip::Named("click3"), AudioClip::Named("click4")};
  sm.ParSounds = {AudioClip::Named("pop"), AudioClip::Named("splash")};
  sm.CoinAd = AudioClip::Named("coin_add");
  sm.CoinSub = AudioClip::Named("coin_spend");
  sm.SheetDown = AudioClip::Named("panel_open");
  sm.SheetUp = AudioClip::Named("panel_close");
  sm.CoinSound = AudioClip::Named("pop");
  GameObject& cannon = kit.Obj("CannonPar", &root.transform(), {0, 8, 0});
  ParticleSystem& confetti = kit.AddParticles(cannon, 9, 1.2f, 40);
  // Replaces the shared particle picture that AddParticles has just set.
  confetti.sprite = Sprite::Named("ui/confetti");
  confetti.startColor = {1, 0.4f, 0.5f, 1};
  confetti.startColorAlt = {0.3f, 0.8f, 1, 1};
  confetti.burstCount = 120;
  // With no steady rate and no loop, one run gives a single burst of 120 pieces.
  confetti.rateOverTime = 0;
  confetti.spread = 70;
  confetti.randomSpin = true;
  confetti.playOnAwake = true;
  confetti.loop = false;
  confetti.startLifetime = 2.5f;
  confetti.sortingLayerName = "UISort";  // over the completion and reward panels
  // Left inactive with playOnAwake set, so that switching the object on is what fires it.
  cannon.SetActive(false);
  sm.CannonPar = &cannon;
}

}  // namespace fp
