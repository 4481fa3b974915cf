#pragma once
// GameManager: the game's state for the whole run, outside any scene. A plain object, made on
// first use and never freed; scenes come and go around it.
//   CustNmbr   the customer the current level serves (drawn when the level scene starts)
namespace fp {

class GameManager {
 public:
  // Customer numbers run from 0 to kCustomerCount - 1.
  static constexpr int kCustomerCount = 15;

  static GameManager& Instance();
  // Back to a new run's state; every new engine starts one (EngineResets).
  static void Reset();

  int CustNmbr = 0;

 private:
  GameManager() = default;
};

}  // namespace fp
