#pragma once
// The icons of the screen, drawn as shapes rather than read from pictures, so they are sharp at
// every size and need no asset: gear, pause, play, lock, heart, drop, steering wheel, the three
// forms (truck, flying truck, robot), a person, coin and the small signs (arrows, tick, cross,
// flame, clock, speaker, music). Each is designed on a 24 x 24 grid and drawn in the largest
// square in the middle of its box, in one colour with a darker shade of it for inner details.

#include <string>
#include <vector>

#include "platform/render/ShapeMesh.h"

namespace rr::render {

const std::vector<std::string>& iconNames();
bool isIconName(const std::string& name);

// Draws the icon; false, drawing nothing, when no icon has the name.
bool drawIcon(ShapeMesh& mesh, const std::string& name, const ScreenRect& box, const Color& color);

}  // namespace rr::render
