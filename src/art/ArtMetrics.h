#pragma once
// Sizes of the game's pictures and sounds for the engine, read through the game's asset
// source: Sprite::Named gets its reference-pixel size and pivot, AudioClip::Named its length
// and loop flag. Needs no backend; call once at start-up (the app and tests do).
namespace fp::art {

void InstallArtMetrics();

}  // namespace fp::art
