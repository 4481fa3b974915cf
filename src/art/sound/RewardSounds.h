#pragma once
// Recipes of the result and reward sounds: shine, win, unlock, fail, the sad horn and the
// spin wheel.

namespace fp::art {
class Mixer;
}

namespace fp::art::recipes {

void Shine(Mixer& m);
void Sad(Mixer& m);
void Fail(Mixer& m);
void Win(Mixer& m);
void Unlock(Mixer& m);
void Spin(Mixer& m);
void SpinTick(Mixer& m);

}  // namespace fp::art::recipes
