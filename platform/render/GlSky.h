#pragma once
// Draws the sky (SkyLook.h) behind the world: after the solid parts, at the far plane, so only
// the pixels they left open are shaded. Needs a current GL context for its whole life.

#include "platform/render/GlShaders.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SkyLook.h"

namespace rr::render {

class GlSky {
public:
    explicit GlSky(GlslDialect dialect);
    ~GlSky();
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    // Into the bound target of that shape; returns the draw calls made.
    int draw(const SkyLook& look, const CameraView& camera, float aspect);

private:
    unsigned program_ = 0, vao_ = 0;
};

}  // namespace rr::render
