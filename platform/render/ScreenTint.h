#pragma once
// The widgets at the front of a frame's list that only lay one colour over the whole screen (a
// popup's shade, a full-screen flash) folded into a single colour. A renderer that stretches
// the world over the screen lays that colour over the world in the same pass, so a popup's
// shade costs no pass of its own over all of the screen's pixels. Pure, so tests check it
// without a GPU.

#include <cstddef>

#include "platform/engine/Math.h"
#include "platform/render/RenderScene.h"

namespace rr::render {

// A popup's shade, over what lies behind the popup.
constexpr Color kPopupShade{0.02f, 0.04f, 0.08f, 0.6f};

struct ScreenTint {
    Color colour{0, 0, 0, 0};  // straight, not premultiplied; alpha 0 for none
    size_t widgets = 0;        // how many of the scene's first widgets it stands for
};

// The leading widgets of the scene that tint a screen of that size whole, and nothing else;
// widgets faded out of sight among them are counted in, as they draw nothing.
ScreenTint leadingTint(const RenderScene& scene, float width, float height);

}  // namespace rr::render
