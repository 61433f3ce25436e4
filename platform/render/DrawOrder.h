#pragma once
// The order the solid parts go down in, for a renderer that fills pixels on the CPU: nearest
// first within each draw, so the depth test turns away the hidden pixels before they are
// shaded, and the very large parts (the ground, the roads, the sea) in draws of their own after
// all the others, as they lie behind nearly everything. Also keeps the shadow pass to the
// parts that can throw a shadow where the map lies.

#include "platform/render/MeshBatches.h"

namespace rr::render {

// A part whose box reaches further than this from its centre (metres) is drawn last.
constexpr float kBackdropRadius = 40;

void orderForDrawing(MeshBatches& batches, const Vec3& cameraPosition);
void keepShadowCasters(MeshBatches& batches, const glm::mat4& lightSpace);

}  // namespace rr::render
