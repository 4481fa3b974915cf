#pragma once
// Recipes of the juice-making sounds: the juicer, the fruit, the liquid, the cream, the
// result bars and stars, and the customer's reactions.

namespace fp::art {
class Mixer;
}

namespace fp::art::recipes {

void MachineLoop(Mixer& m);
void Grinding(Mixer& m);
void Cream(Mixer& m);
void Pour(Mixer& m);
void Splash(Mixer& m);
void BarFill(Mixer& m);
void Star1(Mixer& m);
void Star2(Mixer& m);
void Star3(Mixer& m);
void HappyCustomer(Mixer& m);
void AngryCustomer(Mixer& m);

}  // namespace fp::art::recipes
