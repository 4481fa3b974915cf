#pragma once
// The "SoundManager" object: SoundManagerObj with its looping and one-shot sources, the
// clips it picks from and the confetti cannon.
namespace fp {

class SceneKit;

void BuildSound(SceneKit& kit);

}  // namespace fp
