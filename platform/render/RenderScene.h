#pragma once
// What one frame shows, read from the engine after the frame ran: the shown camera, the light,
// every part of every shown mesh with its look, the particle systems with their live particles,
// the lit lamps and the screen widgets.
// Plain data, so a renderer draws it and a test reads it without a GPU.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/ConsentOverlay.h"
#include "platform/render/MaterialTable.h"
#include "platform/render/PanelMotion.h"
#include "platform/particles/ParticleState.h"
#include "platform/render/WidgetLayout.h"

namespace rr {
class Camera;
class Engine;
class MeshRenderer;
class ParticleSystem;
}  // namespace rr

namespace rr::render {

struct MeshDraw {
    std::string primitive;
    glm::mat4 model{1};
    Color color;
    bool castShadows = true;
    int surface = -1, top = -1;  // layers of SurfaceTextures.h on its faces and top, -1 plain
    float emissive = 0;          // the share of its colour it shines with by itself
};

// A particle system as the effects draw it, by its `look`: water as a jet with spray and
// splashes, fire as flames with smoke, sparks as points of light.
enum class EmitterLook { Fire, Water, Sparks };
struct EmitterView {
    EmitterLook look = EmitterLook::Fire;
    Vec3 origin{0}, forward{0, 0, 1};  // where it emits from, and which way (a fire's is up)
    float coneRadius = 1, lifetime = 1;
    // 0 to 1: its emission now against the most it had, 0 once it stops (a fire's strength).
    float strength = 1;
    std::vector<Particle> particles;
    std::vector<Vec3> splashes;  // where its particles ended on a collider in the last moments
};

// A flashing lamp in its bright half, whose glow the effects draw round it.
struct LampGlow {
    Vec3 position{0};
    Color color;
    float size = 1;  // metres across the lamp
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

// The sun: the first shown Light marked `sun`, else the first shown Light on a root object
// (lamps on vehicles and signals are children, and light only themselves), or, where a scene
// has none, a white one from above that casts shadows.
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
    std::vector<EmitterView> emitters;
    std::vector<LampGlow> lamps;
    double time = 0;  // game seconds: what moves the parts, the flames and the water
    std::vector<WidgetBox> widgets;
    std::vector<AdBox> ads;
    std::optional<ConsentFormBox> consentForm;  // over everything while the network shows one
    // The button the gamepad's or keyboard's focus is on, outlined; set by the window's input.
    const GameObject* focused = nullptr;
    // The buttons a finger, the mouse or the focus holds down; set by the window's input.
    std::vector<const GameObject*> pressed;
    int consentFocus = -1;  // the consent form's focused button; set by the window's input
    std::string overlayText;  // a line over everything at the top left (the frame counter); none: ""
};

// Whether the object is held down: pressed itself, or a label or icon of a pressed button,
// which go down with it.
bool isPressed(const RenderScene& scene, const GameObject* object);

// Remembers when each camera was last enabled, as the shown camera is the one enabled last;
// of cameras that appear in the same frame, the last in the scene's order. Also remembers how
// far each object on wheels has rolled, the most each particle system emitted, and when each
// panel came into view (PanelMotion).
class SceneReader {
public:
    explicit SceneReader(const MaterialTable& materials) : materials_(materials) {}

    RenderScene read(const Engine& engine, int width, int height);
    // Only what a finger meets: the camera, the widgets and the ads, without the world's
    // meshes and particles (for playing input without drawing).
    RenderScene readScreen(const Engine& engine, int width, int height);

private:
    struct Rolling {
        Vec3 at{0};
        float travelled = 0;
    };
    const Camera* shownCamera(const Engine& engine);
    void readCamera(const Engine& engine, RenderScene& scene);
    void readWidgets(const Engine& engine, int width, int height, RenderScene& scene);
    void addMesh(const MeshRenderer& r, const std::set<std::string>& sounds, RenderScene& scene);
    EmitterView emitterOf(const ParticleSystem& p);

    const MaterialTable& materials_;
    std::map<const Camera*, long> enabledAt_;
    long tick_ = 0;
    std::map<const MeshRenderer*, Rolling> rolling_, rolled_;  // this read's and the last one's
    std::map<const ParticleSystem*, float> fullRate_, seenRate_;
    double time_ = 0;
    PanelMotion panels_;
    WidgetHolders holders_;
};

}  // namespace rr::render
