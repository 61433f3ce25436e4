#pragma once
// The mesh parts of a frame grouped for instanced drawing: every part of one primitive goes in
// one draw, whatever its material, as each instance carries its own model matrix and colour.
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
};

struct MeshBatches {
    std::vector<MeshBatch> solid;    // by primitive name
    std::vector<MeshBatch> blended;  // by primitive name, each farthest from the camera first
    std::vector<MeshBatch> casters;  // by primitive name, solid and see-through alike

    size_t drawCount() const { return solid.size() + blended.size() + casters.size(); }
};

MeshBatches batchMeshes(const std::vector<MeshDraw>& draws, const Vec3& cameraPosition);

}  // namespace rr::render
