#include "platform/render/RenderScene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/PosedTransform.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/Light.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SdkModule.h"

namespace rr::render {

namespace {

glm::mat4 worldMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1), t.position());
    m *= glm::mat4_cast(t.rotation());
    return glm::scale(m, t.lossyScale());
}

bool isWater(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (g.tag() == "Water" || g.name().find("Water") != std::string::npos ||
            g.name().find("Sprinkler") != std::string::npos)
            return true;
    }
    return false;
}

void addMesh(const MeshRenderer& r, const MaterialTable& materials, std::vector<MeshDraw>& out) {
    // A playing animation moves only what is drawn.
    const glm::mat4 world = posedWorld(r.transform(), worldMatrix(r.transform()));
    for (const ModelPart& part : materials.model(r.mesh)) {
        glm::mat4 local = glm::translate(glm::mat4(1), part.offset);
        local *= glm::mat4_cast(quatFromEuler(part.rotation));
        local = glm::scale(local, part.scale);
        const bool slotted = part.material < static_cast<int>(r.materials.size());
        const Color c = slotted ? materials.material(r.materials[part.material]) : part.color;
        out.push_back({part.primitive, world * local, c, r.castShadows});
    }
}

ParticleBatch particlesOf(const ParticleSystem& p) {
    ParticleBatch batch;
    batch.additive = !isWater(p.gameObject());
    const float life = std::max(0.001f, p.lifetime);
    for (const Particle& q : p.particles()) {
        const float t = std::clamp(q.age / life, 0.0f, 1.0f);
        ParticleDraw d;
        d.position = q.position;
        if (batch.additive) {
            d.size = 0.5f + 0.6f * t;
            d.color = {1.0f, 0.75f - 0.5f * t, 0.2f * (1 - t), 0.8f * (1 - t)};
        } else {
            d.size = 0.25f + 0.35f * t;
            d.color = {0.55f, 0.75f, 1.0f, 0.7f * (1 - t)};
        }
        batch.particles.push_back(d);
    }
    return batch;
}

}  // namespace

glm::mat4 viewMatrix(const CameraView& c) {
    glm::mat4 world = glm::translate(glm::mat4(1), c.position) * glm::mat4_cast(c.rotation);
    return glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 projectionMatrix(const CameraView& c, int width, int height) {
    const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    return glm::perspective(glm::radians(c.fieldOfView), aspect, c.nearClip, c.farClip);
}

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
            if (at >= bestAt) best = c, bestAt = at;
        }
    }
    enabledAt_ = std::move(seen);
    return best;
}

RenderScene SceneReader::read(const Engine& engine, int width, int height) {
    RenderScene scene;
    if (const Camera* c = shownCamera(engine)) {
        scene.camera.found = true;
        scene.camera.position = c->transform().position();
        scene.camera.rotation = c->transform().rotation();
        scene.camera.fieldOfView = c->fieldOfView;
        scene.camera.nearClip = c->nearClip;
        scene.camera.farClip = c->farClip;
    }
    bool lit = false;
    for (const auto& o : engine.objects()) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        for (const Component* comp : o->getComponents<Component>()) {
            if (!comp->enabled()) continue;
            if (const auto* r = dynamic_cast<const MeshRenderer*>(comp)) addMesh(*r, materials_, scene.meshes);
            if (const auto* p = dynamic_cast<const ParticleSystem*>(comp); p && p->particleCount() > 0)
                scene.particles.push_back(particlesOf(*p));
            if (const auto* l = dynamic_cast<const Light*>(comp); l && !lit && !o->transform().parent()) {
                lit = true;
                scene.light.direction = l->transform().forward();
                scene.light.color = l->color;
                scene.light.intensity = l->intensity;
                scene.light.shadows = l->shadows;
            }
        }
    }
    std::stable_sort(scene.meshes.begin(), scene.meshes.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.primitive < b.primitive; });
    const glm::mat4 worldToClip = projectionMatrix(scene.camera, width, height) * viewMatrix(scene.camera);
    scene.widgets =
        WidgetLayout::layout(engine, width, height, scene.camera.found ? &worldToClip : nullptr, &materials_);
    for (WidgetBox& w : scene.widgets) {
        if (!w.image) continue;
        w.style = &materials_.spriteStyle(w.image->sprite);
        const Color s = w.style->color, c = w.image->color;
        w.imageColor = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
    }
    if (auto* sdks = engine.module<sdk::SdkModule>()) scene.ads = adBoxes(sdks->primary(), width, height);
    return scene;
}

}  // namespace rr::render
