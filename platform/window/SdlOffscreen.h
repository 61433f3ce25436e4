#pragma once
// The game drawn with no window shown: a hidden window's OpenGL context, the renderer and a
// colour and depth target the size of the picture. Pictures of play, of a simulator run and the
// render benchmark draw through it, as the window does. Free of SDL and GL types, so the app
// includes it as it is.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/MaterialTable.h"
#include "platform/render/RenderScene.h"

namespace rr {
class Engine;
}

namespace rr::window {

// What the pictures look like: the content's materials file, the context's kind, and whether
// the player's settings want shadows (asked before each picture; empty: always).
struct DrawSettings {
    std::filesystem::path materials;
    bool gles = false;
    std::function<bool()> shadowsWanted;
};

class OffscreenView {
public:
    // Nothing opens until open() or the first draw.
    OffscreenView(Engine& engine, DrawSettings settings);
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // What the engine shows, laid out for `width` x `height`. Read after every frame: the shown
    // camera is the one enabled last, and only a reader that saw each frame knows which that is.
    render::RenderScene read(int width, int height);
    // Opens the hidden window, its context and a `width` x `height` target, or a new target at a
    // new size. Throws std::runtime_error saying what is missing (no display, no context).
    void open(int width, int height);
    // Draws the scene at the target's size and waits until the GPU has finished it.
    void draw(const render::RenderScene& scene);
    // Writes the last drawn picture as a PNG; throws std::runtime_error when it cannot.
    void save(const std::filesystem::path& file) const;

    bool isOpen() const { return gpu_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    int lastDrawCalls() const;
    // The share of the picture's size the world is drawn at (GlRenderer::worldScale); set after open().
    float worldScale() const;
    void setWorldScale(float share);
    std::string glVersion() const;
    std::string glRenderer() const;  // the GPU or software renderer that draws

private:
    struct Gpu;
    struct Target;
    Engine& engine_;
    DrawSettings settings_;
    render::MaterialTable materials_;
    render::SceneReader reader_{materials_};
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<Target> target_;
    int width_ = 0, height_ = 0;
};

}  // namespace rr::window
