#pragma once
// Registers the components that run a level of the gameplay scene.

namespace rr {
class TypeRegistry;
void registerPlayComponents(TypeRegistry& types);
}  // namespace rr
