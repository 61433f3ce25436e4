#pragma once
// Draws a mesh with a list of materials; the game swaps the materials to reskin the player.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class MeshRenderer : public Component {
public:
    static void reflect(Reflect<MeshRenderer>& r);

    std::string mesh = "box";
    std::vector<std::string> materials;
    bool castShadows = true;
};

}  // namespace rr
