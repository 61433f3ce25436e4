#include "platform/render/GlRenderer.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/DrawOrder.h"
#include "platform/render/Primitives.h"
#include "platform/render/ScreenTint.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/SurfaceTextures.h"

namespace rr::render {

namespace {

void attribute(GLuint index, int size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

GLint at(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// The instance attributes (the model matrix's four columns, the colour, the surface) of the
// vertex array that is bound, read from the bound instance buffer from the given instance on.
// Pointed anew for each batch, as OpenGL ES 3.0 has no base instance to draw from.
constexpr GLuint kInstanceModel = 2, kInstanceColor = 6, kInstanceSurface = 7;
void pointInstances(size_t firstInstance) {
    const size_t base = firstInstance * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(kInstanceSurface, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, surface)));
}

constexpr int kShadowMapSize = 1024;
constexpr float kShadowReach = 50;   // metres along the view that shadows fall on
constexpr float kCasterDepth = 100;  // metres towards the sun beyond them that casters stand in

}  // namespace

GlRenderer::GlRenderer(GlslDialect dialect, const std::filesystem::path& fontFile)
    : widgets_(std::make_unique<GlWidgets>(dialect, fontFile)) {
    meshProgram_ = linkProgram(dialect, kMeshVertex, kMeshFragment);
    surfacedProgram_ = linkProgram(dialect, kMeshVertex, kMeshFragment, "#define SURFACES\n");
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
    sky_ = std::make_unique<GlSky>(dialect);
    effects_ = std::make_unique<GlEffects>(dialect);
    makeSurfaces();
    presentProgram_ = linkProgram(dialect, kPresentVertex, kPresentFragment);
    tintedPresentProgram_ = linkProgram(dialect, kPresentVertex, kPresentFragment, "#define TINT\n");
    glGenVertexArrays(1, &presentVao_);
    glGenBuffers(1, &instanceVbo_);
    for (const char* name : {"box", "cylinder", "sphere", "capsule", "plane", "cone", "wedge"}) {
        meshes_[{name, Detail::Fine}] = uploadMesh(makePrimitive(name, Detail::Fine));
        if (hasCoarseMesh(name)) meshes_[{name, Detail::Coarse}] = uploadMesh(makePrimitive(name, Detail::Coarse));
    }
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
    for (GLuint i = kInstanceModel; i <= kInstanceSurface; ++i) {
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
    glDeleteTextures(1, &surfaces_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteFramebuffers(1, &worldFramebuffer_);
    glDeleteTextures(1, &worldColor_);
    glDeleteRenderbuffers(1, &worldDepth_);
    glDeleteVertexArrays(1, &presentVao_);
    glDeleteProgram(presentProgram_);
    glDeleteProgram(tintedPresentProgram_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(surfacedProgram_);
    glDeleteProgram(depthProgram_);
}

void GlRenderer::draw(const RenderScene& scene, int width, int height) {
    drawCalls_ = 0;
    const bool shadows = scene.camera.found && scene.light.shadows;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const glm::mat4 light = fitShadow(scene.camera, scene.light, aspect, kShadowReach, kShadowMapSize, kCasterDepth);
    const glm::mat4 projection = projectionMatrix(scene.camera, width, height);
    const glm::mat4 view = viewMatrix(scene.camera);
    MeshBatches batches = batchMeshes(scene.meshes, scene.camera.position);
    keepInView(batches, projection * view, scene.camera.position);
    chooseDetail(batches, scene.camera.position, surfaceAverages_, skyLook(scene.light).dusk);
    orderForDrawing(batches, scene.camera.position);
    if (shadows) keepShadowCasters(batches, light);
    if (scene.camera.found) {
        // One upload for the frame, in the order the passes draw.
        std::vector<const std::vector<MeshBatch>*> lists;
        if (shadows) lists.push_back(&batches.casters);
        lists.insert(lists.end(), {&batches.solid, &batches.blended});
        uploadInstances(lists);
        effects_->prepare(scene, projection * view, view);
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
    if (scene.camera.found) {
        // The sky covers whatever the world leaves open, so only depth needs clearing.
        glClear(GL_DEPTH_BUFFER_BIT);
        const SkyLook look = skyLook(scene.light);
        drawMeshes(scene, look, batches, projection * view, shadows ? &light : nullptr, aspect);
        drawCalls_ += effects_->draw();
    } else {
        glClearColor(sky.r, sky.g, sky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A popup's shade at the front of the widgets is laid over the world as it is stretched.
    const ScreenTint tint = scaled ? leadingTint(scene, static_cast<float>(width), static_cast<float>(height)) : ScreenTint{};
    if (scaled) presentWorld(static_cast<unsigned>(screen), width, height, tint.colour);
    drawCalls_ += widgets_->draw(scene, width, height, tint.widgets);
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
void GlRenderer::presentWorld(unsigned screen, int width, int height, const Color& tint) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The tinted program only with a tint: its mix costs every pixel of the screen.
    const unsigned program = tint.a > 0 ? tintedPresentProgram_ : presentProgram_;
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, worldColor_);
    glUniform1i(at(program, "uWorld"), 0);
    if (tint.a > 0) glUniform4f(at(program, "uTint"), tint.r, tint.g, tint.b, tint.a);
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

void GlRenderer::drawBatches(const std::vector<MeshBatch>& batches, bool lit, bool cull) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (const MeshBatch& b : batches) {
        const size_t first = nextInstance_;
        nextInstance_ += b.instances.size();
        auto it = meshes_.find({b.primitive, b.detail});
        if (it == meshes_.end()) continue;
        if (cull && isOpenSurface(b.primitive)) glDisable(GL_CULL_FACE);
        else if (cull) glEnable(GL_CULL_FACE);
        if (lit) glUseProgram(b.surfaced ? surfacedProgram_ : meshProgram_);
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
    // A closed solid's faces turned to the sun cast its whole shadow: leaving out the others
    // halves the rasteriser's work, which a low sun's long shadows make large.
    glCullFace(GL_BACK);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(at(depthProgram_, "uLightSpace"), 1, GL_FALSE, glm::value_ptr(lightSpace));
    // Faces the sun grazes span many depths within one texel; pushing them back by their slope
    // keeps them from shadowing themselves in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 4);
    drawBatches(batches.casters, false, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void GlRenderer::drawMeshes(const RenderScene& scene, const SkyLook& look, const MeshBatches& batches,
                            const glm::mat4& viewProjection, const glm::mat4* lightSpace, float aspect) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
    for (unsigned program : {meshProgram_, surfacedProgram_}) {
        glUseProgram(program);
        glUniform1i(at(program, "uShadowMap"), 1);
        glUniform1f(at(program, "uShadowOn"), lightSpace ? 1.0f : 0.0f);
        glUniformMatrix4fv(at(program, "uLightSpace"), 1, GL_FALSE, glm::value_ptr(lightSpace ? *lightSpace : glm::mat4(1)));
        glUniformMatrix4fv(at(program, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(at(program, "uLightDirection"), 1, glm::value_ptr(glm::normalize(scene.light.direction)));
        glUniform3fv(at(program, "uSunLight"), 1, glm::value_ptr(look.sunLight));
        glUniform3fv(at(program, "uSkyLight"), 1, glm::value_ptr(look.skyLight));
        glUniform3fv(at(program, "uGroundLight"), 1, glm::value_ptr(look.groundLight));
        glUniform3fv(at(program, "uCameraPosition"), 1, glm::value_ptr(scene.camera.position));
        glUniform3fv(at(program, "uFogColor"), 1, glm::value_ptr(look.horizon));
        glUniform1f(at(program, "uFogDensity"), look.fogDensity);
    }
    glUniform1i(at(surfacedProgram_, "uSurfaces"), 2);
    glUniform1f(at(surfacedProgram_, "uDusk"), look.dusk);
    glUniform3fv(at(surfacedProgram_, "uWindowLight"), 1, glm::value_ptr(kWindowLight));
    // Water flows on a clock that wraps, so float precision holds over a long session.
    glUniform1f(at(surfacedProgram_, "uTime"), static_cast<float>(std::fmod(scene.time, 600.0)));
    // A solid's faces turned away from the camera lie behind its others: left out, they are
    // neither rasterised nor shaded first and then drawn over (a ground box's underside would
    // cost the whole screen). The flip into GL's view space mirrors the winding.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    drawBatches(batches.solid, true, true);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    drawCalls_ += sky_->draw(look, scene.camera, aspect);
    if (batches.blended.empty()) return;
    // See-through parts show what is behind them, their own far side too, and hide nothing
    // drawn after.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(batches.blended, true, false);
    glDepthMask(GL_TRUE);
}

// Every surface painted once, as the layers of one texture array, filtered between sizes.
void GlRenderer::makeSurfaces() {
    const auto kinds = surfaceKinds();
    glGenTextures(1, &surfaces_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSurfaceSize, kSurfaceSize, static_cast<GLsizei>(kinds.size()), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (size_t layer = 0; layer < kinds.size(); ++layer) {
        const std::vector<uint8_t> pixels = surfacePixels(static_cast<int>(layer));
        surfaceAverages_.push_back(averageOf(pixels));
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), kSurfaceSize, kSurfaceSize, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // Within one size, not between two: a software renderer's sampling is a large share of a
    // surfaced pixel, and the fog hides the step where the far ground changes size.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Each layer's tiling, which the mesh shader reads by the layer's number.
    std::vector<glm::vec4> layers(16, glm::vec4(1, 1, 0, 0));
    for (size_t i = 0; i < kinds.size() && i < layers.size(); ++i)
        layers[i] = {kinds[i].tileU, kinds[i].tileV, static_cast<float>(kinds[i].mode), kinds[i].flow};
    glUseProgram(surfacedProgram_);
    glUniform4fv(at(surfacedProgram_, "uLayers"), static_cast<GLsizei>(layers.size()), glm::value_ptr(layers[0]));
}

}  // namespace rr::render
