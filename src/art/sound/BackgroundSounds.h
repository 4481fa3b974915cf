#pragma once
// Recipes of the long loops: the café ambience and the background tune.

namespace fp::art {
class Mixer;
}

namespace fp::art::recipes {

void Ambience(Mixer& m);
void Music(Mixer& m);

}  // namespace fp::art::recipes
