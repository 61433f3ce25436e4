#pragma once
// What one frame shows, read from the engine after the frame ran: the shown camera, the light,
// every part of every shown mesh with its colour, the live particles and the screen widgets.
// Plain data, so a renderer draws it and a test reads it without a GPU.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/MaterialTable.h"
#include "platform/render/WidgetLayout.h"

namespace rr {
class Camera;
class Engine;
}  // namespace rr

namespace rr::render {

struct MeshDraw {
    std::string primitive;
    glm::mat4 model{1};
    Color color;
    bool castShadows = true;
};

struct ParticleDraw {
    Vec3 position;
    float size = 0.3f;
    Color color;
};

struct ParticleBatch {
    bool additive = true;  // flames glow; water is blended
    std::vector<ParticleDraw> particles;
};

struct CameraView {
    bool found = false;
    Vec3 position{0, 1, -10};
    Quat rotation = glm::identity<Quat>();
    float fieldOfView = 60, nearClip = 0.3f, farClip = 1000;
};

// The camera's view (the engine's +Z forward turned into OpenGL's -Z) and its projection for a
// screen of that shape.
glm::mat4 viewMatrix(const CameraView& camera);
glm::mat4 projectionMatrix(const CameraView& camera, int width, int height);

// The sun: the first shown Light on a root object (lamps on vehicles and signals are children,
// and light only themselves), or, where a scene has none, a white one from above that casts
// shadows.
struct LightView {
    Vec3 direction = glm::normalize(Vec3(-0.4f, -1.0f, 0.5f));  // the way the light travels
    Color color;
    float intensity = 1;
    bool shadows = true;  // the light's own flag; the player's setting may turn it off too
};

struct RenderScene {
    CameraView camera;
    LightView light;
    std::vector<MeshDraw> meshes;  // sorted by primitive, so draws of one mesh follow each other
    std::vector<ParticleBatch> particles;
    std::vector<WidgetBox> widgets;
    std::vector<AdBox> ads;
    // The button the gamepad's or keyboard's focus is on, outlined; set by the window's input.
    const GameObject* focused = nullptr;
    // The buttons a finger, the mouse or the focus holds down; set by the window's input.
    std::vector<const GameObject*> pressed;
};

// Remembers when each camera was last enabled, as the shown camera is the one enabled last;
// of cameras that appear in the same frame, the last in the scene's order.
class SceneReader {
public:
    explicit SceneReader(const MaterialTable& materials) : materials_(materials) {}

    RenderScene read(const Engine& engine, int width, int height);

private:
    const Camera* shownCamera(const Engine& engine);

    const MaterialTable& materials_;
    std::map<const Camera*, long> enabledAt_;
    long tick_ = 0;
};

}  // namespace rr::render
