/*
 * Turns the engine's live objects into a RenderScene, plain data for drawing: camera, mesh parts,
 * lamps, emitters, one light and the widget boxes. A full read takes the camera first, then the
 * playing sounds, then the components, and the widgets last, as their layout needs the camera.
 * Between reads SceneReader remembers when cameras came on, how far objects rolled and the highest
 * rate of its emitters. Those records are rebuilt from what a read meets, so whatever it does not
 * meet is forgotten.
 */
#include "platform/render/RenderScene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/PosedTransform.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Camera.h"
#include "platform/components/Animator.h"
#include "platform/components/Image.h"
#include "platform/components/Light.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/render/ModelMotion.h"
#include "platform/vehicles/CarController.h"
#include "platform/sdk/SdkModule.h"

namespace rr::render {

// Walks up from the object through its parents, so pressing a parent counts for everything under
// it. A null object is not pressed.
bool isPressed(const RenderScene& scene, const GameObject* object) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (std::find(scene.pressed.begin(), scene.pressed.end(), &t->gameObject()) != scene.pressed.end()) return true;
    return false;
}

namespace {

// Composed from world position, rotation and lossy scale, so a skew from a turned child under an
// unevenly scaled parent is not carried over.
glm::mat4 worldMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1), t.position());
    m *= glm::mat4_cast(t.rotation());
    return glm::scale(m, t.lossyScale());
}

// Seconds a splash shows where water landed.
constexpr double kSplashSeconds = 0.3;
// A step further than this between two reads is a jump (a placement), not a roll.
constexpr float kLongestRoll = 5;
// Metres between two reads under which an object stands still.
constexpr float kStill = 0.002f;

bool usesMotion(const std::vector<ModelPart>& parts, PartMotion::Kind kind) {
    return std::any_of(parts.begin(), parts.end(), [&](const ModelPart& p) { return p.motion.kind == kind; });
}

}  // namespace

glm::mat4 viewMatrix(const CameraView& c) {
    // The camera's own scale is left out, so it cannot stretch the view. The z flip then takes a
    // point at z = 10 in the camera's space to -10, as glm::perspective by default looks down -z.
    glm::mat4 world = glm::translate(glm::mat4(1), c.position) * glm::mat4_cast(c.rotation);
    return glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 projectionMatrix(const CameraView& c, int width, int height) {
    // A height of 0 would divide by zero, so the aspect falls back to 1.
    const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    return glm::perspective(glm::radians(c.fieldOfView), aspect, c.nearClip, c.farClip);
}

// Adds one MeshDraw for each part of the renderer's model. All the parts share one MotionInputs,
// gathered first, and posePart turns it into each part's own pose.
void SceneReader::addMesh(const MeshRenderer& r, const std::set<std::string>& sounds, RenderScene& scene) {
    // A playing animation moves only what is drawn.
    const glm::mat4 world = posedWorld(r.transform(), worldMatrix(r.transform()));
    const std::vector<ModelPart>& parts = materials_.model(r.mesh);
    MotionInputs in;
    in.time = time_;
    in.sounds = &sounds;
    const bool rolls = usesMotion(parts, PartMotion::Kind::Wheel);
    if (rolls || usesMotion(parts, PartMotion::Kind::Swing)) {
        // Measured on the transform, not on the animated matrix above, so an animation does not
        // count as travel.
        const Vec3 at = r.transform().position();
        Rolling now{at, 0};
        if (auto it = rolled_.find(&r); it != rolled_.end()) {
            // Just the movement along the heading turns the wheels: reversing gives a negative
            // step and rolls them back, and a sideways slide adds nothing.
            const float step = glm::dot(at - it->second.at, r.transform().forward());
            const bool rolled = std::abs(step) < kLongestRoll;
            // A jump keeps the distance so far, so the wheels hold their angle. At first sight
            // there is no earlier position, so travelled stays 0 and moving false.
            now.travelled = it->second.travelled + (rolled ? step : 0.0f);
            in.moving = rolled && glm::distance(at, it->second.at) > kStill;
        }
        // Goes into the map for the next read; rolled_ stays as the last read left it until this
        // one ends.
        rolling_[&r] = now;
        in.travelled = now.travelled;
    }
    if (rolls) {
        if (const auto* car = r.getComponent<CarController>())
            if (const std::vector<WheelState> wheels = car->wheels(); !wheels.empty()) in.steer = wheels.front().steer;
    }
    // Declared outside the block below because in.bools points to it while the parts are posed.
    std::set<std::string> bools;
    if (const auto* animator = r.getComponent<Animator>(); animator && usesMotion(parts, PartMotion::Kind::Swing)) {
        for (const auto& [name, on] : animator->bools())
            if (on) bools.insert(name);
        in.bools = &bools;
    }
    for (const ModelPart& part : parts) {
        const PartPose pose = posePart(part, in);
        // A part whose slot lies past the end of the renderer's materials keeps the model's own
        // look.
        const bool slotted = part.material < static_cast<int>(r.materials.size());
        MaterialLook look = part.look;
        if (slotted) {
            const MaterialLook m = materials_.look(r.materials[part.material]);
            look.color = m.color;
            // The material's surface and top replace the part's as a pair, and a plain material
            // leaves both alone. The colour is always taken, and the stronger shine wins.
            if (m.surface >= 0) look.surface = m.surface, look.top = m.top;
            look.emissive = std::max(look.emissive, m.emissive);
        }
        MeshDraw d{part.primitive, world * pose.local, look.color, r.castShadows, look.surface, look.top, look.emissive};
        if (pose.lit) {
            d.emissive = 1;
            // The lamp sits at the part's world position. Its last value follows the length of the
            // matrix's x column: a part scaled to 0.4 gives 1.
            scene.lamps.push_back({Vec3(d.model[3]), look.color, 2.5f * glm::length(Vec3(d.model[0]))});
        } else if (pose.dimmed) {
            // A dark lamp keeps 40 % of its colour and its full alpha, so it does not turn
            // see-through.
            d.color = {look.color.r * 0.4f, look.color.g * 0.4f, look.color.b * 0.4f, look.color.a};
            d.emissive = 0;
        }
        scene.meshes.push_back(d);
    }
}

// A look that is neither water nor sparks is drawn as fire. read() calls this while the emitter
// plays or still has particles; once it has neither, its highest rate is forgotten.
EmitterView SceneReader::emitterOf(const ParticleSystem& p) {
    EmitterView e;
    e.look = p.look == "water" ? EmitterLook::Water : p.look == "sparks" ? EmitterLook::Sparks : EmitterLook::Fire;
    e.origin = p.transform().position();
    e.forward = p.transform().forward();
    e.coneRadius = p.coneRadius;
    e.lifetime = p.lifetime;
    // The most it ever emitted is its full strength: a fire's rate only falls as water wears it.
    float& full = seenRate_[&p];
    auto it = fullRate_.find(&p);
    full = std::max(it == fullRate_.end() ? 0.0f : it->second, p.rateOverTime);
    // With a highest rate of 10, a rate of 4 gives 0.4. A stopped emitter gets 0 but still hands
    // over its remaining particles.
    e.strength = p.isPlaying() && full > 0 ? std::clamp(p.rateOverTime / full, 0.0f, 1.0f) : 0.0f;
    e.particles = p.particles();
    const ParticleState& state = p.simulationState();
    for (const ParticleState::Landing& l : state.landings)
        if (l.at >= 0 && state.clock - l.at < kSplashSeconds) e.splashes.push_back(l.position);
    return e;
}

// Picks the enabled camera that came on most recently. The tick counts calls, not time, and a
// camera that was off for one call counts as new when it returns.
const Camera* SceneReader::shownCamera(const Engine& engine) {
    ++tick_;
    std::map<const Camera*, long> seen;
    const Camera* best = nullptr;
    long bestAt = -1;
    for (const auto& o : engine.objects()) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        for (const Camera* c : o->getComponents<Camera>()) {
            if (!c->enabled()) continue;
            // A camera shown now but not at the last read was enabled in between.
            auto it = enabledAt_.find(c);
            const long at = it == enabledAt_.end() ? tick_ : it->second;
            seen[c] = at;
            // On a tie the later camera in object order wins, which also decides the first call,
            // when all have the same tick.
            if (at >= bestAt) best = c, bestAt = at;
        }
    }
    enabledAt_ = std::move(seen);
    return best;
}

RenderScene SceneReader::read(const Engine& engine, int width, int height) {
    RenderScene scene;
    // time_ must be set before the component pass, as addMesh poses the parts by it.
    time_ = scene.time = engine.time().time();
    readCamera(engine, scene);
    // The sounds playing, which flashing lamps follow.
    std::set<std::string> sounds;
    // A pass of its own, because a lamp may come before the object whose sound it follows.
    for (const auto& o : engine.objects()) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        for (const AudioSource* a : o->getComponents<AudioSource>())
            if (a->enabled() && a->isPlaying()) sounds.insert(a->clip);
    }
    // The first unmarked light at the root is taken for now, and the first marked one replaces it
    // and ends the search. Unmarked lights under a parent are passed over.
    bool lit = false, markedSun = false;
    for (const auto& o : engine.objects()) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        for (const Component* comp : o->getComponents<Component>()) {
            if (!comp->enabled()) continue;
            if (const auto* r = dynamic_cast<const MeshRenderer*>(comp)) addMesh(*r, sounds, scene);
            if (const auto* p = dynamic_cast<const ParticleSystem*>(comp); p && (p->isPlaying() || p->particleCount() > 0))
                scene.emitters.push_back(emitterOf(*p));
            // A light marked as the sun outranks one that is the sun only by standing at the root.
            if (const auto* l = dynamic_cast<const Light*>(comp); l && !markedSun && (l->sun || (!lit && !o->transform().parent()))) {
                lit = true;
                markedSun = l->sun;
                scene.light.direction = l->transform().forward();
                scene.light.color = l->color;
                scene.light.intensity = l->intensity;
                scene.light.shadows = l->shadows;
            }
        }
    }
    // Swapped in after all the meshes are read, so that each step was measured against the
    // previous read. Objects not met this time drop out and start again from 0.
    rolled_ = std::move(rolling_);
    rolling_.clear();
    fullRate_ = std::move(seenRate_);
    seenRate_.clear();
    // Stable, so parts of one primitive keep the scene's order.
    std::stable_sort(scene.meshes.begin(), scene.meshes.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.primitive < b.primitive; });
    readWidgets(engine, width, height, scene);
    return scene;
}

// Reads the camera and widgets but no meshes, emitters or light, and leaves the rolling and
// emitter records alone. It still advances the camera record and the panels' growth, which it
// shares with read().
RenderScene SceneReader::readScreen(const Engine& engine, int width, int height) {
    RenderScene scene;
    scene.time = engine.time().time();
    readCamera(engine, scene);
    readWidgets(engine, width, height, scene);
    return scene;
}

// With no enabled camera the view keeps its defaults and found stays as it was.
void SceneReader::readCamera(const Engine& engine, RenderScene& scene) {
    if (const Camera* c = shownCamera(engine)) {
        scene.camera.found = true;
        scene.camera.position = c->transform().position();
        scene.camera.rotation = c->transform().rotation();
        scene.camera.fieldOfView = c->fieldOfView;
        scene.camera.nearClip = c->nearClip;
        scene.camera.farClip = c->farClip;
    }
}

void SceneReader::readWidgets(const Engine& engine, int width, int height, RenderScene& scene) {
    const glm::mat4 worldToClip = projectionMatrix(scene.camera, width, height) * viewMatrix(scene.camera);
    // Without a camera the layout gets a null matrix, not one made from the default view.
    scene.widgets =
        WidgetLayout::layout(engine, width, height, scene.camera.found ? &worldToClip : nullptr, &materials_, &holders_);
    for (WidgetBox& w : scene.widgets) {
        if (!w.image) continue;
        // Set before panels_.apply, which tells a card by its style. The tint multiplies channel
        // by channel: 0.5 on 0.8 gives 0.4.
        w.style = &materials_.spriteStyle(w.image->sprite);
        const Color s = w.style->color, c = w.image->color;
        w.imageColor = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
    }
    panels_.apply(scene.widgets, engine.time().realtimeSinceStartup());
    // Added after the panel motion, so ads and the consent form do not grow or fade with a card.
    // Without the module both keep their defaults.
    if (auto* sdks = engine.module<sdk::SdkModule>()) {
        scene.ads = adBoxes(sdks->primary(), sdks->secondary(), width, height);
        scene.consentForm = consentFormBox(sdks->primary().consent(), width, height);
    }
}

}  // namespace rr::render
