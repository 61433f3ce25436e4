/*
 * Remembers when each card came into view, and shrinks and fades its boxes until it has grown. The
 * first pass finds the growing cards and their centres while the rectangles are still as laid out;
 * the second changes the boxes in place. It therefore needs freshly laid out boxes, with their
 * styles already set, at each call.
 */
#include "platform/render/PanelMotion.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteStyle.h"

namespace rr::render {

namespace {

struct Growing {
    float scale, alpha;
    float cx, cy;
};

bool isCard(const WidgetBox& b) { return b.image && b.style && b.style->look == WidgetLook::Card && !b.shade; }

}  // namespace

void PanelMotion::apply(std::vector<WidgetBox>& boxes, double now) {
    std::map<const GameObject*, double> seen;
    std::map<const GameObject*, Growing> growing;
    for (const WidgetBox& b : boxes) {
        if (!isCard(b) || !b.object) continue;
        const auto it = shownAt_.find(b.object);
        const double at = it == shownAt_.end() ? now : it->second;
        seen[b.object] = at;
        const float k = static_cast<float>(std::clamp((now - at) / kGrowSeconds, 0.0, 1.0));
        if (k >= 1) continue;
        // Quick at first, then settling: halfway, at 0.1 s, eased is 0.875 and the scale 0.9875.
        const float eased = 1 - (1 - k) * (1 - k) * (1 - k);
        growing[b.object] = {kFromScale + (1 - kFromScale) * eased, eased, b.rect.x + b.rect.w / 2,
                             b.rect.y + b.rect.h / 2};
    }
    // Replaced before the early return, so a card missing from one read is forgotten and grows
    // again when it comes back.
    shownAt_ = std::move(seen);
    if (growing.empty()) return;
    for (WidgetBox& b : boxes) {
        // The nearest growing card the box is on, itself or an ancestor.
        const Growing* g = nullptr;
        for (const Transform* t = b.object ? &b.object->transform() : nullptr; t && !g; t = t->parent()) {
            const auto it = growing.find(&t->gameObject());
            if (it != growing.end()) g = &it->second;
        }
        if (!g) continue;
        b.opacity *= g->alpha;
        if (b.shade) continue;  // the shade stays over its whole rectangle, and only fades in
        // Scaled about the card's centre: with cx 500 and scale 0.9, a left edge at 400 moves to
        // 410.
        b.rect = {g->cx + (b.rect.x - g->cx) * g->scale, g->cy + (b.rect.y - g->cy) * g->scale, b.rect.w * g->scale,
                  b.rect.h * g->scale};
        b.fontPixels *= g->scale;
    }
}

}  // namespace rr::render
