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

// Empty for a name that is no primitive. Every triangle winds counter-clockwise seen from the
// side its normals face, the outside of a solid, so a renderer can leave out the faces turned
// away from it. Each primitive is also the same mirrored across its own x = 0 plane.
MeshData makePrimitive(const std::string& name, Detail detail = Detail::Fine);

// The plane is the one primitive that is no closed solid: a thin sheet, seen and casting a
// shadow from both sides.
bool isOpenSurface(const std::string& primitive);

}  // namespace rr::render
