#pragma once
// Registers the engine's own components with a type registry.

namespace rr {
class TypeRegistry;
void registerPlatformComponents(TypeRegistry& types);
}  // namespace rr
