#pragma once
// Registers the components of the selection screens and the settings panel.

namespace rr {

class TypeRegistry;

void registerSelectionComponents(TypeRegistry& types);

}  // namespace rr
