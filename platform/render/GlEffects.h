#pragma once
// Draws the frame's fire, water and glows (Effects.h) in one blended draw, farthest first: the
// colours come premultiplied, added light with no alpha of its own, so flames and smoke share
// the draw. Needs a current GL context for its whole life.

#include "platform/render/GlShaders.h"
#include "platform/render/RenderScene.h"

namespace rr::render {

class GlEffects {
public:
    explicit GlEffects(GlslDialect dialect);
    ~GlEffects();
    GlEffects(const GlEffects&) = delete;
    GlEffects& operator=(const GlEffects&) = delete;

    // Into the bound target, over what is drawn, testing but not writing depth; returns the
    // draw calls made.
    int prepare(const RenderScene& scene, const glm::mat4& viewProjection, const glm::mat4& view);
    int draw();

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int count_ = 0;
    glm::mat4 viewProjection_{1};
};

}  // namespace rr::render
