/*
 * Draws scenes into a framebuffer behind a hidden window and writes the result to a PNG. open
 * comes before draw and save: it makes the display and renderer once, and a new target when the
 * size changes. Neither draw nor save names a framebuffer; they count on the one that Target's
 * constructor left bound in the current context.
 */
#include "platform/window/SdlOffscreen.h"

#include "platform/render/GlApi.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/render/GlCapture.h"
#include "platform/render/GlRenderer.h"
#include "platform/window/SdlDisplay.h"

namespace rr::window {

// The display is declared first so that it is destroyed last: the renderer goes while its GL
// context still exists.
struct OffscreenView::Gpu {
    Display display;
    std::unique_ptr<render::GlRenderer> renderer;
};

// A colour and depth target the size of the picture.
struct OffscreenView::Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
    // Needs a current GL context, and leaves the new framebuffer bound when it returns.
    Target(int width, int height) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        glDeleteFramebuffers(1, &framebuffer);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    // Asks about whichever framebuffer is bound, so the answer is about this target only while its
    // own binding stands, as it does right after construction.
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
};

// The materials path is read from settings_, as the parameter has been moved from by then. This
// needs settings_ declared before materials_.
OffscreenView::OffscreenView(Engine& engine, DrawSettings settings)
    : engine_(engine), settings_(std::move(settings)), materials_(loadMaterials(engine, settings_.materials)) {}

// The target goes before the context it lives in.
OffscreenView::~OffscreenView() {
    target_.reset();
    gpu_.reset();
}

render::RenderScene OffscreenView::read(int width, int height) {
    render::RenderScene scene = reader_.read(engine_, width, height);
    // The settings can only turn shadows off; a scene read without them stays without.
    if (settings_.shadowsWanted && !settings_.shadowsWanted()) scene.light.shadows = false;
    return scene;
}

void OffscreenView::open(int width, int height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("a picture needs a size above 0");
    if (!gpu_) {
        // Built in a local and moved to gpu_ once complete, so a throw on the way leaves the view
        // unopened and a later open starts afresh.
        auto gpu = std::make_unique<Gpu>();
        WindowOptions window;
        window.width = width;
        window.height = height;
        window.gles = settings_.gles;
        openDisplay(gpu->display, window, false);
        gpu->renderer = std::make_unique<render::GlRenderer>(
            settings_.gles ? render::GlslDialect::Es300 : render::GlslDialect::Core330, render::GlFont::defaultFile());
        gpu_ = std::move(gpu);
    } else if (width == width_ && height == height_) {
        return;
    }
    // The old target must go before the new one is made: its destructor binds framebuffer 0, which
    // would otherwise unbind the new one.
    target_.reset();
    target_ = std::make_unique<Target>(width, height);
    if (!target_->complete()) throw std::runtime_error("cannot draw off screen");
    width_ = width;
    height_ = height;
}

void OffscreenView::draw(const render::RenderScene& scene) {
    if (!gpu_) throw std::runtime_error("the offscreen view is not open");
    gpu_->renderer->draw(scene, width_, height_);
    glFinish();
}

void OffscreenView::save(const std::filesystem::path& file) const {
    if (!gpu_) throw std::runtime_error("nothing drawn for " + file.string());
    std::string error;
    if (!render::writeFramebufferPng(file, width_, height_, error)) throw std::runtime_error(error);
}

int OffscreenView::lastDrawCalls() const { return gpu_ ? gpu_->renderer->lastDrawCalls() : 0; }

float OffscreenView::worldScale() const { return gpu_ ? gpu_->renderer->worldScale : 1.0f; }

// The value lives in the renderer, so before open there is nowhere to keep it and the call throws.
void OffscreenView::setWorldScale(float share) {
    if (!gpu_) throw std::runtime_error("the offscreen view is not open");
    gpu_->renderer->worldScale = share;
}

namespace {

// glGetString returns null on an error, and a std::string must not be made from null.
std::string glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::string OffscreenView::glVersion() const { return gpu_ ? glText(GL_VERSION) : ""; }

std::string OffscreenView::glRenderer() const { return gpu_ ? glText(GL_RENDERER) : ""; }

}  // namespace rr::window
