#pragma once
// The procedural surfaces a material can wear (asphalt, a road with its lane markings, a
// crossing, pavement with kerbs, grass, facades with rows of windows, roofs, the runway, water,
// concrete, brick, the helipad, planks, a facade on fire): each one square picture of RGBA texels, painted by code the same
// on every run, which the renderer makes once at start and keeps as the layers of one texture
// array. Pure, so tests read the pictures without a GPU.
//
// A texel's alpha says how the texel is coloured (shared with the mesh shader):
//   1    paint: the texel's grey, where 0.5 is neutral, times the part's own colour (the brick
//        red of a wall, the tarmac of a road), so one picture serves every colour of material;
//   0.5  its own colour, whatever the part's (the white of a lane marking, a window's glass);
//   0    its own colour by day, and at dusk a lit window (the shader lights it warm).
// Values between blend the two neighbours, so filtered and minified texels stay right.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace rr::render {

// How a face's position becomes the picture's coordinates:
//   Tiled: the picture repeats across the face in whole tiles of `tile` metres (rounded to fit,
//     so a facade ends on whole windows);
//   Strip: a long face (a road, a runway, a pavement): the picture spans the face's width once
//     and repeats along its length in whole tiles of `tile[1]` metres;
//   Decal: the picture spans the face once (the helipad's mark).
enum class SurfaceMode { Tiled, Strip, Decal };

struct SurfaceKind {
    const char* name;
    float tileU, tileV;  // metres of one tile across and along (Tiled); along only (Strip)
    SurfaceMode mode;
    float flow;          // metres a second the surface drifts (water), 0 for still ones
};

// Texels along each side of every layer.
constexpr int kSurfaceSize = 256;

// Every surface, in layer order.
std::span<const SurfaceKind> surfaceKinds();
// The layer of a surface's name, or -1 for a name that is none.
int surfaceLayer(const std::string& name);
// The names of every surface, for messages ("asphalt, road, ...").
std::string surfaceNames();

// One layer's texels, kSurfaceSize rows of kSurfaceSize RGBA texels, the first row at the
// face's start (v = 0).
std::vector<uint8_t> surfacePixels(int layer);

// The colour a lit window shines with at dusk.
const Vec3 kWindowLight(1.0f, 0.82f, 0.48f);

// What a surface averages to when it is too far off for its pattern to show: the share of the
// part's colour it keeps, the colour its own texels add, and the share of it that is lit windows
// (which shine at dusk). A far part is drawn plain in `paint` times its colour plus `own`.
struct SurfaceAverage {
    float paint = 1;
    Vec3 own{0};
    float litWindows = 0;
};
SurfaceAverage averageOf(const std::vector<uint8_t>& pixels);

}  // namespace rr::render
