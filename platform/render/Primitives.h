#pragma once
// Triangle meshes of the primitives a model is built from, centred on the origin: a box of side
// 1, a sphere of diameter 1, a cylinder and a capsule of diameter 1 and height 2 along Y, and a
// plane of 10 x 10 facing +Y.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace rr::render {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three a triangle
};

// Empty for a name that is no primitive.
MeshData makePrimitive(const std::string& name);

}  // namespace rr::render
