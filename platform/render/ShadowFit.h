#pragma once
// Where the sun's shadow map lies: a box in the light's view fitted round the part of the
// camera's view that shows shadows, and which parts are worth drawing into it. Pure maths, so
// tests check it without a GPU.

#include <string>

#include "platform/render/RenderScene.h"

namespace rr::render {

// A part's bounding box in the world: its primitive's box moved by its model matrix.
struct WorldBox {
    Vec3 centre{0};
    Vec3 halfSize{0};
};
WorldBox worldBox(const std::string& primitive, const glm::mat4& model);

// World to the map's clip space: the light's orthographic view of the camera's view from its near plane to `reach` metres
// along it, for a `mapSize`-texel map: square to the light, its edges snapped to whole texels so
// shadows do not crawl as the camera moves, and deep enough towards the light to take in casters
// `casterDepth` metres further towards the light than what is seen.
glm::mat4 fitShadow(const CameraView& camera, const LightView& light, float aspect, float reach, int mapSize,
                    float casterDepth);

// Whether a part can throw a shadow onto something the map covers: it lies in the map, and it
// is not a large flat slab (a ground or road box), whose shadow falls only under itself.
bool castsShadow(const WorldBox& box, const glm::mat4& lightSpace);

}  // namespace rr::render
