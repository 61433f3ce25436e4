#include "platform/render/DrawOrder.h"

#include <algorithm>

#include "platform/render/ShadowFit.h"

namespace rr::render {

void orderForDrawing(MeshBatches& batches, const Vec3& cameraPosition) {
    std::vector<MeshBatch> backdrops;
    for (MeshBatch& batch : batches.solid) {
        struct Keyed {
            float key;
            bool backdrop;
            MeshInstance instance;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(batch.instances.size());
        for (const MeshInstance& i : batch.instances) {
            const WorldBox box = worldBox(batch.primitive, i.model);
            const float radius = glm::length(box.halfSize);
            // The distance to the part's far side: a long part near the camera goes after the
            // small things in front of it.
            keyed.push_back({glm::distance(box.centre, cameraPosition) + radius, radius > kBackdropRadius, i});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        MeshBatch backdrop{batch.primitive, {}};
        batch.instances.clear();
        for (const Keyed& k : keyed) (k.backdrop ? backdrop : batch).instances.push_back(k.instance);
        if (!backdrop.instances.empty()) backdrops.push_back(std::move(backdrop));
    }
    std::erase_if(batches.solid, [](const MeshBatch& b) { return b.instances.empty(); });
    batches.solid.insert(batches.solid.end(), std::make_move_iterator(backdrops.begin()),
                         std::make_move_iterator(backdrops.end()));
}

void keepShadowCasters(MeshBatches& batches, const glm::mat4& lightSpace) {
    for (MeshBatch& batch : batches.casters)
        std::erase_if(batch.instances,
                      [&](const MeshInstance& i) { return !castsShadow(worldBox(batch.primitive, i.model), lightSpace); });
    std::erase_if(batches.casters, [](const MeshBatch& b) { return b.instances.empty(); });
}

}  // namespace rr::render
