#pragma once
// Sizes of the game's pictures and sounds for the engine, read from the art catalogue and the
// sound bank: Sprite::Named gets its reference-pixel size and pivot, AudioClip::Named its
// length and loop flag. Needs no SDL; call once at start-up (the app and tests do).
namespace fp::sdl {

void InstallArtMetrics();

}  // namespace fp::sdl
