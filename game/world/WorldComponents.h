#pragma once
// Registers the components of the missions and the world with a type registry.

namespace rr {
class TypeRegistry;
void registerWorldComponents(TypeRegistry& types);
}  // namespace rr
