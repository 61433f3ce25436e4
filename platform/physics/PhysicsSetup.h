#pragma once
// Gives an engine its physics and particles: the modules, in the order their fixed steps run.

namespace rr {
class Engine;
void addPhysicsModules(Engine& engine);
}  // namespace rr
