#pragma once
// The screen's triangles split into the draws that need the atlas (glyphs) and the ones that do
// not (shapes): on a software renderer a texture sample is
// a large share of a blended pixel's cost, and most of the screen's pixels are shapes. The
// triangles are reordered only where that cannot change the picture: a shape is never moved
// under text that was drawn before it and that it overlaps. Pure, so tests check it without a
// GPU.

#include <cstddef>
#include <vector>

#include "platform/render/ShapeMesh.h"

namespace rr::render {

struct ScreenDraw {
    bool atlas = false;  // samples the atlas; else its colour is the vertices' own
    size_t first = 0, count = 0;  // vertices of the ordered list
};

// `triangles` (three vertices each, in drawing order) into `ordered`, with the draws that draw
// it, in order. A triangle with a glyph's vertex (isGlyph) is drawn with the atlas.
void splitByAtlas(const std::vector<ScreenVertex>& triangles, std::vector<ScreenVertex>& ordered,
                  std::vector<ScreenDraw>& draws);

}  // namespace rr::render
