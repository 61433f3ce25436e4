#pragma once
// Simulator words for the missions and the world: destroying an object as game code does (a
// vehicle that stopped the traffic and is gone), reading where an animator's right hand reaches
// and the pose its clips draw the object with. docs/scripting.md lists them.

namespace rr::sim {
class Simulator;
}

namespace rr::app {

// Command `destroy PATH [SECONDS]`; queries `ik.PATH.weight`, `ik.PATH.position`,
// `pose.PATH.clip`, `pose.PATH.position`, `pose.PATH.rotation`, `pose.PATH.scale`.
void addWorldSimCommands(sim::Simulator& simulator);

}  // namespace rr::app
