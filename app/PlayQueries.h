#pragma once
// Simulator queries about level play that the base language lacks: the vehicle controller's
// shared steering flags, the named delayed calls a component has pending, the sounds that are
// playing and the children of an object that are shown. docs/scripting.md lists them.

namespace rr::sim {
class Simulator;
}

namespace rr::app {

// Queries `vehicle.FLAG`, `invoking.TARGET.OPERATION`, `sounds` and `shown.PATH`.
void addPlayQueries(sim::Simulator& simulator);

}  // namespace rr::app
