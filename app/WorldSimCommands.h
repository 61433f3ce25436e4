#pragma once
// Simulator words for the missions and the world: destroying an object as game code does (a
// vehicle that stopped the traffic and is gone), and reading where an animator's right hand
// reaches. docs/scripting.md lists them.

namespace rr::sim {
class Simulator;
}

namespace rr::app {

// Command `destroy PATH [SECONDS]`; query `ik.PATH.weight`, `ik.PATH.position`.
void addWorldSimCommands(sim::Simulator& simulator);

}  // namespace rr::app
