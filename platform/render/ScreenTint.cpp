#include "platform/render/ScreenTint.h"

#include "platform/components/Image.h"
#include "platform/components/Text.h"
#include "platform/render/ShapeMesh.h"

namespace rr::render {

namespace {

bool coversScreen(const ScreenRect& r, float width, float height) {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= width && r.y + r.h >= height;
}

// The colour the widget lays over the whole screen, if that is all it draws.
bool tintOf(const RenderScene& scene, const WidgetBox& w, float width, float height, Color& colour) {
    if (!coversScreen(w.rect, width, height) || w.turn != 0) return false;
    if (w.shade) {
        colour = kPopupShade;
    } else {
        // A plain rectangle filled whole, with nothing on it: a flat image that is no button.
        const bool flat = !w.style || (w.style->look == WidgetLook::Flat && w.style->icon.empty());
        // A pressed button's children shrink with it.
        if (!w.image || w.button || !flat || w.image->fillAmount < 1 || (w.text && !w.text->text.empty()) ||
            isPressed(scene, w.object))
            return false;
        colour = w.imageColor;
    }
    colour.a *= w.opacity;
    return true;
}

}  // namespace

ScreenTint leadingTint(const RenderScene& scene, float width, float height) {
    ScreenTint tint;
    for (const WidgetBox& w : scene.widgets) {
        if (w.opacity < kUnseenAlpha) {
            ++tint.widgets;
            continue;
        }
        Color layer;
        if (!tintOf(scene, w, width, height, layer)) break;
        ++tint.widgets;
        // The layer over the tint so far: one colour that lays the two over anything alike.
        Color& t = tint.colour;
        const float a = layer.a + t.a * (1 - layer.a);
        if (a > 0) {
            const float under = t.a * (1 - layer.a) / a, over = layer.a / a;
            t = {layer.r * over + t.r * under, layer.g * over + t.g * under, layer.b * over + t.b * under, a};
        }
    }
    return tint;
}

}  // namespace rr::render
