#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/DrawOrder.h"
#include "platform/render/Primitives.h"
#include "platform/render/ShadowFit.h"

namespace rr::render {

namespace {

struct ParticleVertex {
    float cx, cy, cz, u, v, size, r, g, b, a;
};

void attribute(GLuint index, int size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// A vertex array and the buffer that is refilled each frame, both bound for setting up.
void streamBuffers(unsigned& vao, unsigned& vbo) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
}

GLint at(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// The instance attributes (the model matrix's four columns, then the colour) of the vertex
// array that is bound, read from the bound instance buffer from the given instance on. Pointed
// anew for each batch, as OpenGL ES 3.0 has no base instance to draw from.
constexpr GLuint kInstanceModel = 2, kInstanceColor = 6;
void pointInstances(size_t firstInstance) {
    const size_t base = firstInstance * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
}

constexpr int kShadowMapSize = 1024;
constexpr float kShadowReach = 50;   // metres along the view that shadows fall on
constexpr float kCasterDepth = 100;  // metres towards the sun beyond them that casters stand in

}  // namespace

GlRenderer::GlRenderer(GlslDialect dialect, const std::filesystem::path& fontFile)
    : widgets_(std::make_unique<GlWidgets>(dialect, fontFile)) {
    meshProgram_ = linkProgram(dialect, kMeshVertex, kMeshFragment);
    depthProgram_ = linkProgram(dialect, kDepthVertex, kDepthFragment);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    particleProgram_ = linkProgram(dialect, kParticleVertex, kParticleFragment);
    presentProgram_ = linkProgram(dialect, kPresentVertex, kPresentFragment);
    glGenVertexArrays(1, &presentVao_);
    glGenBuffers(1, &instanceVbo_);
    for (const char* name : {"box", "cylinder", "sphere", "capsule", "plane"}) {
        meshes_[{name, Detail::Fine}] = uploadMesh(makePrimitive(name, Detail::Fine));
        if (hasCoarseMesh(name)) meshes_[{name, Detail::Coarse}] = uploadMesh(makePrimitive(name, Detail::Coarse));
    }
    streamBuffers(particleVao_, particleVbo_);
    attribute(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, cx));
    attribute(1, 2, sizeof(ParticleVertex), offsetof(ParticleVertex, u));
    attribute(2, 1, sizeof(ParticleVertex), offsetof(ParticleVertex, size));
    attribute(3, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, r));
    glBindVertexArray(0);
}

// A primitive's vertex array: its vertices and indices, and the instance attributes, which
// each batch points anew into the instance buffer.
GlRenderer::GpuMesh GlRenderer::uploadMesh(const MeshData& data) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(), GL_STATIC_DRAW);
    attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint i = kInstanceModel; i <= kInstanceColor; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    pointInstances(0);
    m.indexCount = static_cast<int>(data.indices.size());
    return m;
}

GlRenderer::~GlRenderer() {
    for (auto& [name, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteFramebuffers(1, &worldFramebuffer_);
    glDeleteTextures(1, &worldColor_);
    glDeleteRenderbuffers(1, &worldDepth_);
    glDeleteVertexArrays(1, &presentVao_);
    glDeleteProgram(presentProgram_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(particleProgram_);
}

void GlRenderer::draw(const RenderScene& scene, int width, int height) {
    drawCalls_ = 0;
    const bool shadows = scene.camera.found && scene.light.shadows;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const glm::mat4 light = fitShadow(scene.camera, scene.light, aspect, kShadowReach, kShadowMapSize, kCasterDepth);
    const glm::mat4 projection = projectionMatrix(scene.camera, width, height);
    const glm::mat4 view = viewMatrix(scene.camera);
    MeshBatches batches = batchMeshes(scene.meshes, scene.camera.position);
    keepInView(batches, projection * view);
    chooseDetail(batches, scene.camera.position);
    orderForDrawing(batches, scene.camera.position);
    if (shadows) keepShadowCasters(batches, light);
    if (scene.camera.found) {
        // One upload for the frame, in the order the passes draw.
        std::vector<const std::vector<MeshBatch>*> lists;
        if (shadows) lists.push_back(&batches.casters);
        lists.insert(lists.end(), {&batches.solid, &batches.blended});
        uploadInstances(lists);
    }
    GLint screen = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    const float share = std::clamp(worldScale, 0.1f, 1.0f);
    const int worldWidth = std::max(1, static_cast<int>(std::lround(width * share)));
    const int worldHeight = std::max(1, static_cast<int>(std::lround(height * share)));
    const bool scaled = scene.camera.found && (worldWidth != width || worldHeight != height);
    if (scaled) useWorldTarget(worldWidth, worldHeight);
    if (shadows) drawShadowMap(batches, light);
    glViewport(0, 0, scaled ? worldWidth : width, scaled ? worldHeight : height);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene.camera.found) {
        drawMeshes(scene, batches, projection * view, shadows ? &light : nullptr);
        drawParticles(scene, projection * view, view);
    }
    if (scaled) presentWorld(static_cast<unsigned>(screen), width, height);
    drawCalls_ += widgets_->draw(scene, width, height);
    glBindVertexArray(0);
}

// A colour and depth target of the world's size, bound; made anew when the size changes.
void GlRenderer::useWorldTarget(int width, int height) {
    if (!worldFramebuffer_) {
        glGenFramebuffers(1, &worldFramebuffer_);
        glGenTextures(1, &worldColor_);
        glGenRenderbuffers(1, &worldDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, worldFramebuffer_);
    if (width == worldWidth_ && height == worldHeight_) return;
    glBindTexture(GL_TEXTURE_2D, worldColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, worldColor_, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, worldDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, worldDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("cannot make the world's drawing target");
    worldWidth_ = width;
    worldHeight_ = height;
}

// The world's picture over the whole screen, which therefore needs no clearing of its own.
void GlRenderer::presentWorld(unsigned screen, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(presentProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, worldColor_);
    glUniform1i(at(presentProgram_, "uWorld"), 0);
    glBindVertexArray(presentVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
}

void GlRenderer::uploadInstances(const std::vector<const std::vector<MeshBatch>*>& lists) {
    std::vector<MeshInstance> all;
    for (const auto* list : lists)
        for (const MeshBatch& b : *list) all.insert(all.end(), b.instances.begin(), b.instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, all.size() * sizeof(MeshInstance), all.data(), GL_STREAM_DRAW);
    nextInstance_ = 0;
}

void GlRenderer::drawBatches(const std::vector<MeshBatch>& batches) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (const MeshBatch& b : batches) {
        const size_t first = nextInstance_;
        nextInstance_ += b.instances.size();
        auto it = meshes_.find({b.primitive, b.detail});
        if (it == meshes_.end()) continue;
        glBindVertexArray(it->second.vao);
        pointInstances(first);
        glDrawElementsInstanced(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++drawCalls_;
    }
}

void GlRenderer::drawShadowMap(const MeshBatches& batches, const glm::mat4& lightSpace) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(at(depthProgram_, "uLightSpace"), 1, GL_FALSE, glm::value_ptr(lightSpace));
    // Faces the sun grazes span many depths within one texel; pushing them back by their slope
    // keeps them from shadowing themselves in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 4);
    drawBatches(batches.casters);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void GlRenderer::drawMeshes(const RenderScene& scene, const MeshBatches& batches, const glm::mat4& viewProjection,
                            const glm::mat4* lightSpace) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // the flip into GL's view space turns the winding around
    glDisable(GL_BLEND);
    glUseProgram(meshProgram_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(at(meshProgram_, "uShadowMap"), 1);
    glUniform1f(at(meshProgram_, "uShadowOn"), lightSpace ? 1.0f : 0.0f);
    glUniformMatrix4fv(at(meshProgram_, "uLightSpace"), 1, GL_FALSE,
                       glm::value_ptr(lightSpace ? *lightSpace : glm::mat4(1)));
    glUniformMatrix4fv(at(meshProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const LightView& l = scene.light;
    glUniform3fv(at(meshProgram_, "uLightDirection"), 1, glm::value_ptr(glm::normalize(l.direction)));
    glUniform3f(at(meshProgram_, "uLightColor"), l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity);
    glUniform3fv(at(meshProgram_, "uCameraPosition"), 1, glm::value_ptr(scene.camera.position));
    glUniform3f(at(meshProgram_, "uFogColor"), sky.r, sky.g, sky.b);
    glUniform1f(at(meshProgram_, "uFogDensity"), 0.004f);
    drawBatches(batches.solid);
    if (batches.blended.empty()) return;
    // See-through parts show what is behind them and hide nothing drawn after.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(batches.blended);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawParticles(const RenderScene& scene, const glm::mat4& viewProjection, const glm::mat4& view) {
    if (scene.particles.empty()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(at(particleProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The camera's right and up in the world, from the rows of the view's rotation.
    const Vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    glUniform3fv(at(particleProgram_, "uCameraRight"), 1, glm::value_ptr(right));
    glUniform3fv(at(particleProgram_, "uCameraUp"), 1, glm::value_ptr(up));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    for (bool additive : {false, true}) {
        std::vector<ParticleVertex> vertices;
        for (const ParticleBatch& batch : scene.particles) {
            if (batch.additive != additive) continue;
            for (const ParticleDraw& p : batch.particles) {
                const Color& c = p.color;
                const Vec3& q = p.position;
                const ParticleVertex corner[4] = {{q.x, q.y, q.z, -0.5f, -0.5f, p.size, c.r, c.g, c.b, c.a},
                                                  {q.x, q.y, q.z, 0.5f, -0.5f, p.size, c.r, c.g, c.b, c.a},
                                                  {q.x, q.y, q.z, 0.5f, 0.5f, p.size, c.r, c.g, c.b, c.a},
                                                  {q.x, q.y, q.z, -0.5f, 0.5f, p.size, c.r, c.g, c.b, c.a}};
                vertices.insert(vertices.end(), {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]});
            }
        }
        if (vertices.empty()) continue;
        if (additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(ParticleVertex), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++drawCalls_;
    }
    glDepthMask(GL_TRUE);
}

}  // namespace rr::render
