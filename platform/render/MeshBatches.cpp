#include "platform/render/MeshBatches.h"

#include <algorithm>
#include <map>

namespace rr::render {

namespace {

// By primitive, then plain before surfaced.
using Groups = std::map<std::pair<std::string, bool>, std::vector<MeshInstance>>;

std::vector<MeshBatch> flatten(Groups& groups) {
    std::vector<MeshBatch> out;
    out.reserve(groups.size());
    for (auto& [key, instances] : groups) out.push_back({key.first, std::move(instances), Detail::Fine, key.second});
    return out;
}

Vec3 origin(const glm::mat4& m) { return Vec3(m[3]); }

// A part mirrored by its scale turns its faces' winding inside out, and the renderer culls by
// winding; every primitive is its own mirror image across x = 0, so the unmirrored twin draws
// the same shape wound the right way.
glm::mat4 unmirrored(const glm::mat4& model) {
    if (glm::determinant(glm::mat3(model)) >= 0) return model;
    glm::mat4 m = model;
    m[0] = -m[0];
    return m;
}

}  // namespace

MeshBatches batchMeshes(const std::vector<MeshDraw>& draws, const Vec3& cameraPosition) {
    Groups solid, blended, casters;
    for (const MeshDraw& d : draws) {
        const MeshInstance instance{unmirrored(d.model), d.color, {static_cast<float>(d.surface), static_cast<float>(d.top), d.emissive, 0}};
        const bool surfaced = d.surface >= 0 || d.top >= 0;
        (d.color.a < 1 ? blended : solid)[{d.primitive, surfaced}].push_back(instance);
        if (d.castShadows && d.color.a >= kShadowlessAlpha) casters[{d.primitive, false}].push_back(instance);
    }
    // Blending is only right over what lies behind, so the far parts go down first; the sort is
    // stable, so parts at one distance keep the scene's order.
    for (auto& [primitive, instances] : blended)
        std::stable_sort(instances.begin(), instances.end(), [&](const MeshInstance& a, const MeshInstance& b) {
            return glm::distance(origin(a.model), cameraPosition) > glm::distance(origin(b.model), cameraPosition);
        });
    return {flatten(solid), flatten(blended), flatten(casters)};
}

}  // namespace rr::render
