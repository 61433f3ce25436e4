#pragma once
// The look of fire and water, made afresh each frame from the particle systems the scene reader
// found, as quads for the particle shader:
// - a fire: tongues of flame that rise and flicker, yellow at the root and red at the tips, as
//   tall as the fire is strong; sparks where its particles fly; grey smoke rising above; and an
//   orange glow on the ground under it;
// - water: each particle a blue-white streak along its flight, with spray beside it, a splash
//   where the jet lands, and steam above a fire it lands on;
// - sparks: points of light round a glow (a transformation);
// - a lit lamp: a glow round it.
// Game time drives the flicker, so a picture of a moment is the same on every run. Pure, so
// tests read the quads without a GPU.

#include <vector>

#include "platform/render/RenderScene.h"

namespace rr::render {

enum class QuadShape {
    Puff,   // a soft round blob (smoke, steam, spray, a glow)
    Flame,  // a tongue: round at the root, pointed at the tip, hot in the middle
    Streak, // a band, soft at its sides and even along its length (a stretch of water jet)
};

struct EffectQuad {
    Vec3 centre{0};
    Vec3 halfU{0}, halfV{0};  // from the centre to the right edge and to the top edge
    Color color;              // straight, not premultiplied
    bool additive = false;    // light added over what is behind (flames, glows) or laid over it
    QuadShape shape = QuadShape::Puff;
};

// `right` and `up` are the camera's, in the world; quads that face the camera lie along them.
std::vector<EffectQuad> makeEffects(const RenderScene& scene, const Vec3& right, const Vec3& up);

// How tall a fire's flames stand at a strength from 0 to 1, for a fire of that radius: the
// player reads a fire's strength from its flames.
float flameHeight(float strength, float radius);

}  // namespace rr::render
