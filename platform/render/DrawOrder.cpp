/*
 * Edits the frame's mesh batches in place: drops parts, moves parts into batches of another detail
 * or without a surface, and sorts the solid ones. The batches made here go to the end of their
 * list, so orderForDrawing has to run after chooseDetail, or the coarse and plain parts would come
 * behind the backdrops. Running keepInView first spares the other two the parts that are not
 * drawn. The shadow casters are a list of their own, which only keepShadowCasters touches.
 */
#include "platform/render/DrawOrder.h"

#include <algorithm>
#include <array>

#include "platform/render/ShadowFit.h"

namespace rr::render {

namespace {

// The six planes of a view's clip volume, each facing in: a point p is inside when
// dot(plane, (p, 1)) >= 0 for all of them.
std::array<glm::vec4, 6> clipPlanes(const glm::mat4& m) {
    // glm indexes a matrix by column first, so each row is gathered across the four columns.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
        row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // From -w <= x, y, z <= w in clip space. The planes are not normalised, which is enough for a
    // test of the sign alone.
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool outside(const WorldBox& box, const std::array<glm::vec4, 6>& planes) {
    for (const glm::vec4& p : planes) {
        const Vec3 n(p);
        // The last term is the box's reach along the normal, so the box goes only when its
        // innermost corner is still behind the plane. With n = (1, 0, 0) and w = 5, a box centred
        // at x = -7 goes with half-size 1 (-1) and stays with 3 (+1).
        if (glm::dot(n, box.centre) + p.w + glm::dot(glm::abs(n), box.halfSize) < 0) return true;
    }
    return false;
}

void splitByDetail(std::vector<MeshBatch>& batches, const Vec3& cameraPosition) {
    std::vector<MeshBatch> coarse;
    for (MeshBatch& batch : batches) {
        if (!hasCoarseMesh(batch.primitive)) continue;
        MeshBatch far{batch.primitive, {}, Detail::Coarse, batch.surfaced};
        std::erase_if(batch.instances, [&](const MeshInstance& i) {
            const WorldBox box = worldBox(batch.primitive, i.model);
            // A part whose half-size has length 2 turns coarse at 30 m.
            if (glm::distance(box.centre, cameraPosition) < kCoarseDistance * glm::length(box.halfSize)) return false;
            far.instances.push_back(i);
            return true;
        });
        if (!far.instances.empty()) coarse.push_back(std::move(far));
    }
    std::erase_if(batches, [](const MeshBatch& b) { return b.instances.empty(); });
    // Appended only after the loop, as growing the vector inside it would invalidate the reference
    // to the current batch.
    batches.insert(batches.end(), std::make_move_iterator(coarse.begin()), std::make_move_iterator(coarse.end()));
}

// The far surfaced parts, plain in their surface's average, in batches of their primitive.
void flattenFar(std::vector<MeshBatch>& batches, const Vec3& cameraPosition, const std::vector<SurfaceAverage>& averages,
                float dusk) {
    std::vector<MeshBatch> plain;
    for (MeshBatch& batch : batches) {
        if (!batch.surfaced) continue;
        MeshBatch far{batch.primitive, {}, batch.detail, false};
        std::erase_if(batch.instances, [&](const MeshInstance& i) {
            const WorldBox box = worldBox(batch.primitive, i.model);
            const float radius = glm::length(box.halfSize);
            // Measured to the near side of the bounding sphere: with radius 30, a part centred 240
            // m away keeps its surface (210) and one at 260 m loses it (230).
            if (radius > kBackdropRadius || glm::distance(box.centre, cameraPosition) - radius < kPlainDistance) return false;
            const int layer = static_cast<int>(i.surface.x >= 0 ? i.surface.x : i.surface.y);
            // A part with no layer, or one beyond the averages, keeps its surface; with the
            // default empty list nothing is flattened.
            if (layer < 0 || layer >= static_cast<int>(averages.size())) return false;
            const SurfaceAverage& a = averages[static_cast<size_t>(layer)];
            MeshInstance flat = i;
            const float lit = a.litWindows * dusk;
            const Vec3 base = Vec3(i.color.r, i.color.g, i.color.b) * a.paint + a.own + kWindowLight * lit;
            flat.color = {base.x, base.y, base.z, i.color.a};
            // The -1 in both layer slots marks the part as wearing no surface; the lit share may
            // raise z but never lowers it.
            flat.surface = {-1, -1, std::max(i.surface.z, lit), 0};
            far.instances.push_back(flat);
            return true;
        });
        if (!far.instances.empty()) plain.push_back(std::move(far));
    }
    std::erase_if(batches, [](const MeshBatch& b) { return b.instances.empty(); });
    batches.insert(batches.end(), std::make_move_iterator(plain.begin()), std::make_move_iterator(plain.end()));
}

}  // namespace

void keepInView(MeshBatches& batches, const glm::mat4& viewProjection, const Vec3& cameraPosition) {
    const auto planes = clipPlanes(viewProjection);
    for (auto* list : {&batches.solid, &batches.blended}) {
        for (MeshBatch& batch : *list)
            std::erase_if(batch.instances, [&](const MeshInstance& i) {
                const WorldBox box = worldBox(batch.primitive, i.model);
                // A part of radius 0.2 is a speck beyond 50 m. This cheaper test comes first and
                // spares specks the six planes.
                return glm::length(box.halfSize) < kSpeck * glm::distance(box.centre, cameraPosition) || outside(box, planes);
            });
        std::erase_if(*list, [](const MeshBatch& b) { return b.instances.empty(); });
    }
}

void chooseDetail(MeshBatches& batches, const Vec3& cameraPosition, const std::vector<SurfaceAverage>& averages, float dusk) {
    splitByDetail(batches.solid, cameraPosition);
    splitByDetail(batches.blended, cameraPosition);
    // After the split, so that far coarse batches are flattened too and keep their detail.
    // See-through parts keep their surfaces.
    flattenFar(batches.solid, cameraPosition, averages, dusk);
}

void orderForDrawing(MeshBatches& batches, const Vec3& cameraPosition) {
    std::vector<MeshBatch> backdrops;
    for (MeshBatch& batch : batches.solid) {
        struct Keyed {
            float key;
            bool backdrop;
            MeshInstance instance;
        };
        // Keys are worked out once per part, not again at each comparison of the sort.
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
        MeshBatch backdrop{batch.primitive, {}, batch.detail, batch.surfaced};
        batch.instances.clear();
        // Dealt out in sorted order, so the batch and its backdrop both stay nearest first.
        for (const Keyed& k : keyed) (k.backdrop ? backdrop : batch).instances.push_back(k.instance);
        if (!backdrop.instances.empty()) backdrops.push_back(std::move(backdrop));
    }
    std::erase_if(batches.solid, [](const MeshBatch& b) { return b.instances.empty(); });
    batches.solid.insert(batches.solid.end(), std::make_move_iterator(backdrops.begin()),
                         std::make_move_iterator(backdrops.end()));
}

void keepShadowCasters(MeshBatches& batches, const glm::mat4& lightSpace) {
    for (MeshBatch& batch : batches.casters) {
        // The cull below is unaffected, as it works from the primitive's box and not from the
        // detail.
        if (hasCoarseMesh(batch.primitive)) batch.detail = Detail::Coarse;
        std::erase_if(batch.instances,
                      [&](const MeshInstance& i) { return !castsShadow(worldBox(batch.primitive, i.model), lightSpace); });
    }
    std::erase_if(batches.casters, [](const MeshBatch& b) { return b.instances.empty(); });
}

}  // namespace rr::render
