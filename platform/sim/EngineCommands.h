#pragma once
// Simulator words about the engine that the base language lacks: the game time scale, the
// objects carrying a tag, and how often a sound has started.

namespace rr::sim {

class Simulator;

// `timescale VALUE`; queries `tagged.TAG` and `plays.PATH`.
void addEngineCommands(Simulator& simulator);

}  // namespace rr::sim
