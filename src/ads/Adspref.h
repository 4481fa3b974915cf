#pragma once
// Adspref: where an interstitial is asked for. Passed along with every interstitial request;
// it does not change what the request does.
namespace fp {

enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3, JustStatic = 4, Ingame = 5 };

}  // namespace fp
