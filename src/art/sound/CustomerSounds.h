#pragma once
// Recipes of the customer figure's own sounds, played from its animations: the blink, the
// giggle of a happy customer and the short voice with which a customer speaks up.

namespace fp::art {
class Mixer;
}

namespace fp::art::recipes {

void Blink(Mixer& m);
void Laugh(Mixer& m);
void CustomerVoice(Mixer& m);

}  // namespace fp::art::recipes
