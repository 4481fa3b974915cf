#pragma once
// The coin bar, top left: the wallet's count, the coins that fly to it and the burst shown
// when coins are spent.
namespace fp {

class SceneKit;
class Transform;

void BuildCoinBar(SceneKit& kit, Transform& ui);

}  // namespace fp
