#pragma once
// The order the solid parts go down in, for a renderer that fills pixels on the CPU: nearest
// first within each draw, so the depth test turns away the hidden pixels before they are
// shaded, and the very large parts (the ground, the roads, the sea) in draws of their own after
// all the others, as they lie behind nearly everything. Before that, what is not drawn at all
// goes: the parts outside the camera's view, whose vertices would be shaded for nothing, and
// round parts small on the screen take the coarse mesh. Also keeps the shadow pass to the parts
// that can throw a shadow where the map lies.

#include <vector>

#include "platform/render/MeshBatches.h"
#include "platform/render/SurfaceTextures.h"

namespace rr::render {

// A part whose box reaches further than this from its centre (metres) is drawn last.
constexpr float kBackdropRadius = 40;

// A round part at least this many times its radius from the camera is drawn coarse: at 60
// degrees of view it is then some 40 pixels across on a 720-pixel screen, where the coarse
// mesh strays from the round by a pixel or two.
constexpr float kCoarseDistance = 15;

// A part whose bounding sphere seen from the camera is narrower than this (its radius over its
// distance) is not drawn: some 2.5 pixels across on a 720-pixel screen's world drawn at half
// size, half-hidden in the fog by then (a street lamp's head from 80 m, a tree from 400 m).
constexpr float kSpeck = 0.004f;

// Drops the solid and see-through parts wholly outside the view of `viewProjection`, and those
// the camera sees as specks.
void keepInView(MeshBatches& batches, const glm::mat4& viewProjection, const Vec3& cameraPosition);
// A part that wears a surface this far off (metres) is drawn plain in the surface's average
// colour: its windows are some three pixels wide there, in fog over half thick.
constexpr float kPlainDistance = 220;

// Moves the round parts far enough away into coarse batches after the fine ones, and the
// surfaced parts far away (but the very large, which reach back to the camera) into plain
// batches in their surface's average (`averages` by layer; `dusk` from 0 to 1 lights their
// windows).
void chooseDetail(MeshBatches& batches, const Vec3& cameraPosition, const std::vector<SurfaceAverage>& averages = {},
                  float dusk = 0);
void orderForDrawing(MeshBatches& batches, const Vec3& cameraPosition);
// Also draws every caster coarse: a shadow map's texel is a hand's width, wider than the
// difference.
void keepShadowCasters(MeshBatches& batches, const glm::mat4& lightSpace);

}  // namespace rr::render
