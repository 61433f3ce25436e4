#pragma once
// Registers the camera components and the look-at behaviour of the direction arrows.

namespace rr {
class TypeRegistry;
void registerCameraComponents(TypeRegistry& types);
}  // namespace rr
