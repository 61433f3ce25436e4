#pragma once
// Triangle meshes of the primitives a model is built from, centred on the origin: a box of side
// 1, a sphere of diameter 1, a cylinder, a capsule and a cone of diameter 1 and height 2 along Y
// (the cone's tip up), a wedge (the box cut along a diagonal, its slope facing +Z and up), and a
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

// Round primitives come in two meshes: the fine one for what is seen up close, the coarse one
// for what is small on the screen, where the difference does not show but the vertices still
// cost. A box and a plane are the same in both.
enum class Detail { Fine, Coarse };
bool hasCoarseMesh(const std::string& primitive);

// Empty for a name that is no primitive.
MeshData makePrimitive(const std::string& name, Detail detail = Detail::Fine);

}  // namespace rr::render
