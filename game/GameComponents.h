#pragma once
// Registers every component of the game, and the engine's own, with an engine.

namespace rr {
class Engine;
// Components, start hooks and modules: everything a fresh engine needs to play the game.
void setUpGame(Engine& engine);
}  // namespace rr
