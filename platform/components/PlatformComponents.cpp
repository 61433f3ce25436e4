/*
 * Fills a type registry with the engine's built-in components, pairing each concrete class with a
 * text name. The includes bring in the class definitions that the template calls are given, while
 * the header only forward-declares the registry, so callers need none of them. Nothing is kept
 * here between calls: the registry passed in receives all the entries.
 */
#include "platform/components/PlatformComponents.h"

#include "platform/ai/EnemyAI.h"
#include "platform/characters/CharacterInput.h"
#include "platform/characters/DeathBehaviour.h"
#include "platform/characters/PlayerShooter.h"
#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioSource.h"
#include "platform/components/BackKey.h"
#include "platform/components/Button.h"
#include "platform/components/Camera.h"
#include "platform/components/CanvasGroup.h"
#include "platform/components/ConsentController.h"
#include "platform/components/Image.h"
#include "platform/components/Joystick.h"
#include "platform/components/Light.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/MoveAndRotate.h"
#include "platform/components/ParticleSystem.h"
#include "platform/components/PathMover.h"
#include "platform/components/RectTransform.h"
#include "platform/components/RigidBody.h"
#include "platform/components/Slider.h"
#include "platform/components/SteeringWheel.h"
#include "platform/components/Text.h"
#include "platform/components/WaypointPath.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/FlyingController.h"
#include "platform/vehicles/SteeringControls.h"

namespace rr {

// Each string spells its class's name exactly, so a renamed class needs both halves of its line
// changed together. The template argument should be the concrete class and not a base: the
// per-frame call lists cast a component straight to its registered type and call that type's own
// override, without a virtual call.
void registerPlatformComponents(TypeRegistry& types) {
    types.add<Animator>("Animator");
    types.add<AudioSource>("AudioSource");
    types.add<BackKey>("BackKey");
    types.add<Button>("Button");
    types.add<Camera>("Camera");
    types.add<CanvasGroup>("CanvasGroup");
    types.add<ConsentController>("ConsentController");
    types.add<Image>("Image");
    types.add<Light>("Light");
    types.add<MeshRenderer>("MeshRenderer");
    types.add<ParticleSystem>("ParticleSystem");
    types.add<RectTransform>("RectTransform");
    types.add<RigidBody>("RigidBody");
    types.add<Text>("Text");
    types.add<BoxCollider>("BoxCollider");
    types.add<SphereCollider>("SphereCollider");
    types.add<CapsuleCollider>("CapsuleCollider");
    types.add<MeshCollider>("MeshCollider");
    types.add<WaypointPath>("WaypointPath");
    types.add<PathMover>("PathMover");
    types.add<MoveAndRotate>("MoveAndRotate");
    types.add<Joystick>("Joystick");
    types.add<SteeringWheel>("SteeringWheel");
    types.add<Slider>("Slider");
    types.add<ThirdPersonCharacter>("ThirdPersonCharacter");
    types.add<CharacterInput>("CharacterInput");
    types.add<PlayerShooter>("PlayerShooter");
    // This class and the next have no header of their own name among the includes, unlike the
    // other entries.
    types.add<AIDeath>("AIDeath");
    types.add<PlayerDeath>("PlayerDeath");
    types.add<EnemyAI>("EnemyAI");
    types.add<CarController>("CarController");
    types.add<FlyingController>("FlyingController");
    // A new built-in component needs a line in this list as well as its include above.
    types.add<SteeringControls>("SteeringControls");
}

}  // namespace rr
