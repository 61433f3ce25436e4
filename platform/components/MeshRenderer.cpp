/*
 * Registers the mesh name, material list and shadow switch by name; the drawing is done elsewhere.
 */
#include "platform/components/MeshRenderer.h"

#include "platform/engine/Reflection.h"

namespace rr {

void MeshRenderer::reflect(Reflect<MeshRenderer>& r) {
    r.field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows);
}
}  // namespace rr
