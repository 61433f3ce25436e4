#pragma once
// The screen's triangles split into draws by the program each needs: shapes that work out their
// own rounded edge and shadow, plain triangles that only blend their colour (shades, fans,
// bands), and glyphs that sample the font's atlas. On a software renderer a pixel costs what
// its program does: a full-screen shade through the rounded shapes' program costs a quarter
// more, and a texture sample more still. The triangles are reordered only where that cannot
// change the picture: nothing is moved under something drawn before it that it overlaps. Pure,
// so tests check it without a GPU.

#include <cstddef>
#include <vector>

#include "platform/render/ShapeMesh.h"

namespace rr::render {

// In the order a layer draws them.
enum class ScreenProgram { Shape, Plain, Glyph };

struct ScreenDraw {
    ScreenProgram program = ScreenProgram::Shape;
    size_t first = 0, count = 0;  // vertices of the ordered list
};

// `triangles` (three vertices each, in drawing order) into `ordered`, with the draws that draw
// it, in order. A triangle with a glyph's vertex (isGlyph) is drawn with the atlas; a large
// run of triangles whose vertices are all plain (isPlain) with the plain program.
void splitByProgram(const std::vector<ScreenVertex>& triangles, std::vector<ScreenVertex>& ordered,
                    std::vector<ScreenDraw>& draws);

}  // namespace rr::render
