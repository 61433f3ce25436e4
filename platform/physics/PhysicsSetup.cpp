#include "platform/physics/PhysicsSetup.h"

#include "platform/engine/Engine.h"
#include "platform/particles/ParticleModule.h"
#include "platform/physics/PhysicsModule.h"

namespace rr {

void addPhysicsModules(Engine& engine) {
    // Particles test their flight against the bodies where this step left them.
    engine.addModule(std::make_unique<PhysicsModule>(engine));
    engine.addModule(std::make_unique<ParticleModule>(engine));
}

}  // namespace rr
