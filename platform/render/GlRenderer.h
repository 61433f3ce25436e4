#pragma once
// Draws a RenderScene with OpenGL 3.3 core (or OpenGL ES 3.0) into the bound framebuffer: the
// meshes in their colours and procedural surfaces, lit by the sun and the sky, with the sun's
// shadows where it casts them and distance fog, the sky behind them (GlSky), the fire and water
// effects (GlEffects), then the widgets and the ads over them (GlWidgets).
// Needs a current GL context for its whole life.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/GlEffects.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlSky.h"
#include "platform/render/GlWidgets.h"
#include "platform/render/MeshBatches.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SurfaceTextures.h"

namespace rr::render {

class GlRenderer {
public:
    GlRenderer(GlslDialect dialect, const std::filesystem::path& fontFile);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void draw(const RenderScene& scene, int width, int height);
    int lastDrawCalls() const { return drawCalls_; }

    Color sky{0.55f, 0.72f, 0.9f, 1};
    // The world (meshes and particles) is drawn into a target this share of the screen's width
    // and height and stretched over the screen; the widgets are drawn at full size over it. A
    // software renderer's time goes into filling pixels, so this is where a slow machine keeps
    // its frame rate. 1 draws the world at full size, straight onto the screen.
    float worldScale = kDefaultWorldScale;
    static constexpr float kDefaultWorldScale = 0.5f;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    GpuMesh uploadMesh(const MeshData& data);
    void uploadInstances(const std::vector<const std::vector<MeshBatch>*>& lists);
    // `lit`: each batch with the mesh program of its kind (plain or surfaced), else with
    // whatever program is bound (the shadow pass's). `cull`: closed solids' faces turned away
    // (by the cull face set) are left out, open surfaces' drawn too.
    void drawBatches(const std::vector<MeshBatch>& batches, bool lit, bool cull);
    void drawShadowMap(const MeshBatches& batches, const glm::mat4& lightSpace);
    void drawMeshes(const RenderScene& scene, const SkyLook& look, const MeshBatches& batches,
                    const glm::mat4& viewProjection, const glm::mat4* lightSpace, float aspect);
    void makeSurfaces();
    void useWorldTarget(int width, int height);
    void presentWorld(unsigned screen, int width, int height, const Color& tint);

    std::unique_ptr<GlWidgets> widgets_;
    std::unique_ptr<GlSky> sky_;
    std::unique_ptr<GlEffects> effects_;
    unsigned meshProgram_ = 0, surfacedProgram_ = 0, depthProgram_ = 0;
    unsigned surfaces_ = 0;  // the surfaces' texture array, one layer each
    std::vector<SurfaceAverage> surfaceAverages_;  // by layer, for far parts drawn plain
    unsigned shadowFramebuffer_ = 0, shadowMap_ = 0;
    unsigned worldFramebuffer_ = 0, worldColor_ = 0, worldDepth_ = 0;
    unsigned presentProgram_ = 0, tintedPresentProgram_ = 0, presentVao_ = 0;
    int worldWidth_ = 0, worldHeight_ = 0;
    std::map<std::pair<std::string, Detail>, GpuMesh> meshes_;
    unsigned instanceVbo_ = 0;
    size_t nextInstance_ = 0;  // where the next batch's instances start in the instance buffer
    int drawCalls_ = 0;
};

}  // namespace rr::render
