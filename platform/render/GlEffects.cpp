/*
 * Turns the frame's effect quads into one sorted triangle list and blends it over the world.
 * prepare() gets the quads from makeEffects, orders them, uploads six vertices for each and keeps
 * the count and the matrix; draw() works from that shared state alone. So prepare() has to come
 * first in each frame, or the last upload is drawn again. prepare() touches no framebuffer, so it
 * can run before the target is bound.
 */
#include "platform/render/GlEffects.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Effects.h"

namespace rr::render {

namespace {

struct EffectVertex {
    float x, y, z, u, v, shape, r, g, b, a;
};

// Describes the buffer bound to GL_ARRAY_BUFFER to the bound vertex array, so both have to be
// bound first.
void attribute(GLuint index, int size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

GlEffects::GlEffects(GlslDialect dialect) : program_(linkProgram(dialect, kParticleVertex, kParticleFragment)) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    attribute(0, 3, offsetof(EffectVertex, x));
    attribute(1, 2, offsetof(EffectVertex, u));
    attribute(2, 1, offsetof(EffectVertex, shape));
    attribute(3, 4, offsetof(EffectVertex, r));
    glBindVertexArray(0);
}

GlEffects::~GlEffects() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

int GlEffects::prepare(const RenderScene& scene, const glm::mat4& viewProjection, const glm::mat4& view) {
    // The camera's right and up in the world, from the rows of the view's rotation.
    const Vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    std::vector<EffectQuad> quads = makeEffects(scene, right, up);
    count_ = 0;
    if (quads.empty()) return 0;
    const Vec3 eye = scene.camera.position;
    // Stable, so quads at equal distances keep the order makeEffects gave them.
    std::stable_sort(quads.begin(), quads.end(), [&](const EffectQuad& a, const EffectQuad& b) {
        return glm::distance(a.centre, eye) > glm::distance(b.centre, eye);
    });
    std::vector<EffectVertex> vertices;
    vertices.reserve(quads.size() * 6);
    for (const EffectQuad& q : quads) {
        const Color& c = q.color;
        const float shape = static_cast<float>(q.shape);
        // The blend gives source + behind * (1 - alpha). Red 1 with c.a 0.5 goes in as 0.5 either
        // way: alpha 0 adds it to all of what is behind, alpha 0.5 to half of that.
        const float alpha = q.additive ? 0.0f : c.a;
        const auto corner = [&](float u, float v) {
            const Vec3 p = q.centre + q.halfU * u + q.halfV * v;
            return EffectVertex{p.x, p.y, p.z, u, v, shape, c.r * c.a, c.g * c.a, c.b * c.a, alpha};
        };
        const EffectVertex a = corner(-1, -1), b = corner(1, -1), cc = corner(1, 1), d = corner(-1, 1);
        vertices.insert(vertices.end(), {a, b, cc, a, cc, d});
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)), vertices.data(), GL_STREAM_DRAW);
    count_ = static_cast<int>(vertices.size());
    viewProjection_ = viewProjection;
    return 0;
}

int GlEffects::draw() {
    if (count_ == 0) return 0;
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, count_);
    // Depth clears obey this mask too: left off, it would stop a later glClear from resetting
    // depth.
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace rr::render
