#pragma once
// Simulator queries about level play that the base language lacks: the vehicle controller's
// shared steering flags, the named delayed calls a component has pending, and the sounds that
// are playing. docs/scripting.md lists them.

namespace rr::sim {
class Simulator;
}

namespace rr::app {

// Queries `vehicle.FLAG`, `invoking.TARGET.OPERATION` and `sounds`.
void addPlayQueries(sim::Simulator& simulator);

}  // namespace rr::app
