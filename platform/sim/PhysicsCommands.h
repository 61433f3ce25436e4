#pragma once
// Simulator words for physics and particles: `place`, to put an object somewhere the way a
// player would drive it there, and queries of contacts and particle systems.

namespace rr::sim {

class Simulator;

// `place PATH AT_PATH`, `place PATH [x,y,z]`; queries `touching.PATH.OTHER`,
// `particles.PATH` (live count), `particles.PATH.emitted`, `particles.PATH.hits`, and
// `physics.colliders`, `physics.bodies`, `physics.contacts`.
void addPhysicsCommands(Simulator& simulator);

}  // namespace rr::sim
