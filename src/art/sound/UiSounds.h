#pragma once
// Recipes of the interface sounds: clicks, coins, panels, pops and slides. Each one composes
// its sound into a mixer sized by the bank.

namespace fp::art {
class Mixer;
}

namespace fp::art::recipes {

void Click1(Mixer& m);
void Click2(Mixer& m);
void Click3(Mixer& m);
void Click4(Mixer& m);
void CoinAdd(Mixer& m);
void CoinSpend(Mixer& m);
void PanelOpen(Mixer& m);
void PanelClose(Mixer& m);
void Pop(Mixer& m);
void Whoosh(Mixer& m);

}  // namespace fp::art::recipes
