#include "platform/window/ButtonFocus.h"

#include <cmath>

namespace rr::window {

namespace {

struct Candidate {
    Button* button;
    render::ScreenRect rect;
};

float centreX(const render::ScreenRect& r) { return r.x + r.w / 2; }
float centreY(const render::ScreenRect& r) { return r.y + r.h / 2; }

// The buttons a tap could reach: a popup's shade hides those drawn before it under it.
std::vector<Candidate> candidates(const std::vector<render::WidgetBox>& widgets) {
    std::vector<Candidate> out;
    for (const render::WidgetBox& w : widgets) {
        if (w.shade)
            std::erase_if(out, [&](const Candidate& c) { return w.rect.contains(centreX(c.rect), centreY(c.rect)); });
        auto* b = const_cast<Button*>(w.button);
        if (b && b->interactable && b->isActiveAndEnabled()) out.push_back({b, w.rect});
    }
    return out;
}

// The nearest button that lies that way of `from`; one off to the side counts as further.
Button* nearestToward(FocusMove move, const render::ScreenRect& from, const std::vector<Candidate>& all, const Button* self) {
    Button* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : all) {
        if (c.button == self) continue;
        const float dx = centreX(c.rect) - centreX(from), dy = centreY(c.rect) - centreY(from);
        float ahead = 0, aside = 0;
        switch (move) {
            case FocusMove::Up: ahead = -dy, aside = dx; break;
            case FocusMove::Down: ahead = dy, aside = dx; break;
            case FocusMove::Left: ahead = -dx, aside = dy; break;
            default: ahead = dx, aside = dy; break;
        }
        // Within a wide cone of the way asked: a button below and a little to the right is not
        // what "right" means.
        if (ahead <= 0.5f || std::fabs(aside) > 2 * ahead) continue;
        const float score = ahead + 2 * std::fabs(aside);
        if (!best || score < bestScore) best = c.button, bestScore = score;
    }
    return best;
}

}  // namespace

const Button* ButtonFocus::focused(const std::vector<render::WidgetBox>& widgets) {
    for (const Candidate& c : candidates(widgets))
        if (c.button == focused_.get()) return c.button;
    focused_ = nullptr;
    return nullptr;
}

Button* ButtonFocus::move(FocusMove move, const std::vector<render::WidgetBox>& widgets) {
    const std::vector<Candidate> all = candidates(widgets);
    if (all.empty()) {
        focused_ = nullptr;
        return nullptr;
    }
    size_t at = all.size();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].button == focused_.get()) at = i;
    if (move == FocusMove::Press) return at < all.size() ? all[at].button : nullptr;
    if (at == all.size()) {
        focused_ = move == FocusMove::Previous ? all.back().button : all.front().button;
        return nullptr;
    }
    if (move == FocusMove::Next) focused_ = all[(at + 1) % all.size()].button;
    else if (move == FocusMove::Previous) focused_ = all[(at + all.size() - 1) % all.size()].button;
    else if (Button* b = nearestToward(move, all[at].rect, all, all[at].button)) focused_ = b;
    return nullptr;
}

}  // namespace rr::window
