#pragma once
// The mesh parts of a frame grouped for instanced drawing: every part of one primitive goes in
// one draw, whatever its material, as each instance carries its own model matrix and colour;
// the parts that wear a procedural surface go in a draw of their own, so the plain ones need
// not sample one.
// See-through parts (alpha under 1) have their own draws after the solid ones, farthest first,
// and the shadow pass has its own of the parts that cast shadows.

#include <string>
#include <vector>

#include "platform/render/Primitives.h"
#include "platform/render/RenderScene.h"

namespace rr::render {

// Laid out as the instance buffer holds it: the model matrix's columns, the colour, then the
// surface: the layers on its faces and its top (-1: plain) and its own shine.
struct MeshInstance {
    glm::mat4 model{1};
    Color color;
    glm::vec4 surface{-1, -1, 0, 0};
};
static_assert(sizeof(MeshInstance) == 24 * sizeof(float));

struct MeshBatch {
    std::string primitive;
    std::vector<MeshInstance> instances;
    Detail detail = Detail::Fine;
    // Its parts wear procedural surfaces: drawn by the shader that samples them, which plain
    // parts are spared.
    bool surfaced = false;
};

// A part more see-through than this (a spinning rotor's blur, the transformation's glowing
// rings) lets the light through and casts no shadow; glass and other see-through parts do.
constexpr float kShadowlessAlpha = 0.6f;

struct MeshBatches {
    std::vector<MeshBatch> solid;    // by primitive name, plain before surfaced
    std::vector<MeshBatch> blended;  // likewise, each farthest from the camera first
    std::vector<MeshBatch> casters;  // by primitive name, solid and see-through alike, never surfaced

    size_t drawCount() const { return solid.size() + blended.size() + casters.size(); }
};

MeshBatches batchMeshes(const std::vector<MeshDraw>& draws, const Vec3& cameraPosition);

}  // namespace rr::render
