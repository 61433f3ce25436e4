#include "platform/render/WidgetLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Button.h"
#include "platform/components/CanvasGroup.h"
#include "platform/components/Image.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/RectTransform.h"
#include "platform/components/SteeringWheel.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/render/MaterialTable.h"

namespace rr::render {

namespace {

constexpr float kGap = 10;
constexpr float kButtonWidth = 320, kButtonHeight = 48;
constexpr float kBarHeight = 24;
constexpr float kIcon = 64;
// A text's lines, and the widest a character of the bold font is on average, a little over:
// the layout wraps as the renderer's font does without reading it, so a text is given at least
// the lines it takes.
constexpr float kLineHeight = 1.2f;
constexpr float kCharWidth = 0.66f;

int wrappedLines(const std::string& text, float px, float width) {
    if (text.empty()) return 1;
    const float perLine = std::max(1.0f, width / (px * kCharWidth));
    int lines = 0;
    size_t start = 0;
    // Each paragraph wraps by itself, word by word.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        float used = 0;
        int paragraph = 1;
        size_t i = start;
        while (i < end) {
            size_t j = text.find(' ', i);
            if (j == std::string::npos || j > end) j = end;
            const float word = static_cast<float>(j - i);
            if (used > 0 && used + 1 + word > perLine) {
                ++paragraph;
                used = word;
            } else {
                used += (used > 0 ? 1 : 0) + word;
            }
            i = j + 1;
        }
        lines += paragraph;
        start = end + 1;
    }
    return lines;
}
// Metres ahead of the camera beyond which a widget floating over an object is not drawn: a
// full-size bar over a speck on the horizon tells nothing and covers the countdown.
constexpr float kFarthestFloating = 60;

bool hasWidget(const GameObject& o) {
    return o.getComponent<Image>() || o.getComponent<Text>() || o.getComponent<Button>();
}

bool isImageOnly(const GameObject& o) {
    return o.getComponent<Image>() && !o.getComponent<Text>() && !o.getComponent<Button>() &&
           o.transform().children().empty();
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string x = suffix;
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// The background of a group: its first child, when that is only an image.
const GameObject* background(const GameObject& o) {
    const auto& children = o.transform().children();
    if (children.empty() || !isImageOnly(children.front()->gameObject())) return nullptr;
    return &children.front()->gameObject();
}

bool isPopup(const GameObject& o) {
    if (o.transform().children().empty() || o.getComponent<Button>() || o.getComponent<Text>()) return false;
    const std::string& n = o.name();
    return background(o) || endsWith(n, "Panel") || endsWith(n, "Popup") || endsWith(n, "Overlay") ||
           endsWith(n, "Dialog");
}

// An object drawn in the world, whose widgets float over it.
bool isWorldObject(const GameObject& o) { return o.getComponent<MeshRenderer>() && !hasWidget(o); }

class Layout {
public:
    Layout(int width, int height, const glm::mat4* worldToClip, const MaterialTable* sprites, WidgetHolders& holders)
        : holders_(holders), scale_(std::min(width / WidgetLayout::kReferenceWidth, height / WidgetLayout::kReferenceHeight)),
          width_(static_cast<float>(width)), height_(static_cast<float>(height)), worldToClip_(worldToClip),
          sprites_(sprites) {}

    bool holdsWidgets(const GameObject& o) const { return holders_.widgets(o); }

    void place(const GameObject& o, const ScreenRect& rect) {
        const float outer = opacity_;
        if (const auto* group = o.getComponent<CanvasGroup>()) opacity_ *= std::clamp(group->alpha, 0.0f, 1.0f);
        if (opacity_ > 0) placeShown(o, rect);
        opacity_ = outer;
    }

    std::vector<WidgetBox> take() { return std::move(boxes_); }

private:
    void placeShown(const GameObject& o, const ScreenRect& rect) {
        if (isWorldObject(o)) return placeOverWorld(o);
        if (hasWidget(o)) emit(o, rect);
        // Anchors are in the rectangle of the nearest object that has one of its own: a widget,
        // an anchored or popup group, a root; not a row that a plain group of objects takes.
        const ScreenRect outer = frame_;
        if (hasWidget(o) || o.getComponent<RectTransform>() || isPopup(o) || !o.transform().parent()) frame_ = rect;
        const std::vector<const GameObject*> children = shownChildren(o);
        const GameObject* back = background(o);
        std::vector<const GameObject*> column;
        int icons = 0;
        for (const GameObject* c : children) {
            if (const auto* rt = c->getComponent<RectTransform>()) {
                flush(column, rect);
                const ScreenRect placed = anchored(*rt, frame_);
                // A card that fills the rectangle it would shade leaves nothing round it to shade:
                // the shade would only show as dark square corners behind its rounded ones.
                if (shades(*c) && !fills(placed, frame_)) shade(*c, frame_);
                place(*c, placed);
            } else if (c == back) {
                place(*c, rect);
            } else if (isWorldObject(*c)) {
                place(*c, rect);
            } else if (isPopup(*c)) {
                flush(column, rect);
                if (shades(*c)) shade(*c, rect);
                place(*c, {rect.x + rect.w * 0.15f, rect.y + rect.h * 0.1f, rect.w * 0.7f, rect.h * 0.8f});
            } else if (isAnchoredGroup(*c)) {
                place(*c, rect);
            } else if (isIcon(*c)) {
                const float side = kIcon * scale_, gap = kGap * scale_;
                ++icons;
                place(*c, {rect.x + rect.w - icons * (side + gap), rect.y + gap, side, side});
            } else {
                column.push_back(c);
            }
        }
        flush(column, rect);
        frame_ = outer;
    }

    std::vector<const GameObject*> shownChildren(const GameObject& o) const {
        std::vector<const GameObject*> out;
        for (const Transform* c : o.transform().children())
            if (c->gameObject().activeInHierarchy() && holdsWidgets(c->gameObject())) out.push_back(&c->gameObject());
        return out;
    }

    // A group with no widget of its own whose shown widgets all say where they sit (a mission's
    // buttons under its objects in the world): it covers its parent rather than taking a row.
    bool isAnchoredGroup(const GameObject& o) const {
        if (hasWidget(o) || o.getComponent<RectTransform>()) return false;
        bool any = false;
        for (const GameObject* c : shownChildren(o)) {
            if (!c->getComponent<RectTransform>() && !isAnchoredGroup(*c)) return false;
            any = true;
        }
        return any;
    }

    // A button that is only a picture (a gear, a pause sign).
    bool isIcon(const GameObject& o) const {
        const Image* image = o.getComponent<Image>();
        return o.getComponent<Button>() && image && !image->sprite.empty() && !holders_.text(o);
    }

    static bool fills(const ScreenRect& r, const ScreenRect& frame) {
        constexpr float kPixel = 0.5f;
        return std::abs(r.x - frame.x) < kPixel && std::abs(r.y - frame.y) < kPixel &&
               std::abs(r.w - frame.w) < kPixel && std::abs(r.h - frame.h) < kPixel;
    }

    // A popup over what is behind it: a bare one, or a card.
    bool shades(const GameObject& o) const {
        if (!isPopup(o)) return false;
        const Image* image = o.getComponent<Image>();
        if (image) return sprites_ && sprites_->spriteStyle(image->sprite).look == WidgetLook::Card;
        return !background(o);
    }

    void placeOverWorld(const GameObject& o) {
        for (const GameObject* c : shownChildren(o)) {
            if (const auto* rt = c->getComponent<RectTransform>()) {
                place(*c, anchored(*rt, frame_));
            } else if (!hasWidget(*c)) {
                placeOverWorld(*c);
            } else if (worldToClip_) {
                const glm::vec4 clip = *worldToClip_ * glm::vec4(c->transform().position(), 1);
                if (clip.w <= 0 || clip.w > kFarthestFloating) continue;
                const float x = (clip.x / clip.w + 1) / 2 * width_, y = (1 - clip.y / clip.w) / 2 * height_;
                const bool bar = isImageOnly(*c);
                const float w = (bar ? 120.0f : 200.0f) * scale_, h = (bar ? 14.0f : 40.0f) * scale_;
                const ScreenRect r{x - w / 2, y - h / 2, w, h};
                if (r.x + r.w < 0 || r.x > width_ || r.y + r.h < 0 || r.y > height_) continue;
                place(*c, r);
            }
        }
    }

    void shade(const GameObject& o, const ScreenRect& rect) {
        WidgetBox b;
        b.object = &o;
        b.rect = rect;
        b.shade = true;
        b.opacity = opacity_;
        boxes_.push_back(b);
    }

    float fontOf(const GameObject& o) const {
        const Text* t = o.getComponent<Text>();
        return (t ? static_cast<float>(t->fontSize) : 24.0f) * scale_;
    }

    void emit(const GameObject& o, const ScreenRect& rect) {
        WidgetBox b;
        b.object = &o;
        b.rect = rect;
        b.image = o.getComponent<Image>();
        b.text = o.getComponent<Text>();
        b.button = o.getComponent<Button>();
        b.fontPixels = fontOf(o);
        b.opacity = opacity_;
        if (const auto* wheel = o.getComponent<SteeringWheel>())
            b.turn = glm::radians(wheel->value() * wheel->maxAngle);
        boxes_.push_back(b);
    }

    ScreenRect anchored(const RectTransform& rt, const ScreenRect& parent) const {
        ScreenRect r;
        r.w = rt.width > 0 ? rt.width * scale_ : parent.w;
        r.h = rt.height > 0 ? rt.height * scale_ : parent.h;
        const float ax = rt.width > 0 ? parent.x + rt.anchorX * parent.w - rt.pivotX * r.w : parent.x;
        const float ay = rt.height > 0 ? parent.y + rt.anchorY * parent.h - rt.pivotY * r.h : parent.y;
        r.x = ax + rt.offsetX * scale_;
        r.y = ay + rt.offsetY * scale_;
        return r;
    }

    // Height of a row before any shrinking, in reference pixels times the scale.
    float rowHeight(const GameObject& o, float width) const {
        if (o.getComponent<Button>()) return std::max(kButtonHeight * scale_, fontOf(o) * 1.6f);
        if (const Text* t = o.getComponent<Text>()) {
            // As many lines as the text wraps to at this width, so the rows below never cover it.
            const float px = fontOf(o);
            return px * (0.2f + kLineHeight * static_cast<float>(wrappedLines(t->text, px, width)));
        }
        if (o.getComponent<Image>() && o.transform().children().empty()) return kBarHeight * scale_;
        float h = 0;
        int rows = 0;
        const GameObject* back = background(o);
        for (const GameObject* c : shownChildren(o))
            if (c != back && !isPopup(*c) && !isIcon(*c) && !c->getComponent<RectTransform>() && !isAnchoredGroup(*c) &&
                !isWorldObject(*c))
                h += rowHeight(*c, width), ++rows;
        return h + std::max(0, rows - 1) * kGap * scale_;
    }

    float rowWidth(const GameObject& o, const ScreenRect& parent) const {
        if (o.getComponent<Button>()) return std::min(parent.w, kButtonWidth * scale_);
        if (o.getComponent<Image>() && !o.getComponent<Text>()) return parent.w * 0.6f;
        return o.transform().children().empty() ? parent.w * 0.9f : parent.w;
    }

    void flush(std::vector<const GameObject*>& column, const ScreenRect& rect) {
        if (column.empty()) return;
        float total = 0;
        for (const GameObject* c : column) total += rowHeight(*c, rowWidth(*c, rect));
        const float gaps = (column.size() - 1) * kGap * scale_;
        const float fit = std::min(1.0f, rect.h / std::max(1.0f, total + gaps));
        float y = rect.y + (rect.h - (total + gaps) * fit) / 2;
        for (const GameObject* c : column) {
            ScreenRect r;
            r.w = rowWidth(*c, rect);
            r.h = rowHeight(*c, r.w) * fit;
            r.x = rect.x + (rect.w - r.w) / 2;
            r.y = y;
            place(*c, r);
            y += r.h + kGap * scale_ * fit;
        }
        column.clear();
    }

    WidgetHolders& holders_;
    float scale_, width_, height_;
    const glm::mat4* worldToClip_;
    const MaterialTable* sprites_;
    float opacity_ = 1;  // the alpha of the canvas groups round what is being placed
    ScreenRect frame_;
    std::vector<WidgetBox> boxes_;
};

}  // namespace

std::vector<WidgetBox> WidgetLayout::layout(const Engine& engine, int width, int height, const glm::mat4* worldToClip,
                                            const MaterialTable* sprites, WidgetHolders* remembered) {
    WidgetHolders thisPass;
    WidgetHolders& holders = remembered ? *remembered : thisPass;
    holders.keep(engine);
    Layout layout(width, height, worldToClip, sprites, holders);
    const ScreenRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (const GameObject* root : engine.rootObjects())
        if (root->activeInHierarchy() && layout.holdsWidgets(*root)) layout.place(*root, screen);
    return layout.take();
}

void WidgetHolders::keep(const Engine& engine) {
    if (&engine == engine_ && engine.structureVersion() == version_) return;
    widgets_.clear();
    texts_.clear();
    engine_ = &engine;
    version_ = engine.structureVersion();
}

bool WidgetHolders::widgets(const GameObject& o) { return holds(o, widgets_, hasWidget); }

bool WidgetHolders::text(const GameObject& o) {
    return holds(o, texts_, [](const GameObject& x) { return x.getComponent<Text>() != nullptr; });
}

bool WidgetHolders::holds(const GameObject& o, Answers& answers, bool (*own)(const GameObject&)) {
    if (const auto it = answers.find(&o); it != answers.end()) return it->second;
    bool any = own(o);
    for (const Transform* c : o.transform().children()) {
        if (any) break;
        any = holds(c->gameObject(), answers, own);
    }
    answers.emplace(&o, any);
    return any;
}

Button* WidgetLayout::buttonAt(const std::vector<WidgetBox>& boxes, float x, float y) {
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        if (it->shade && it->rect.contains(x, y)) return nullptr;  // a popup takes the taps behind it
        if (it->button && it->button->interactable && it->button->isActiveAndEnabled() && it->rect.contains(x, y))
            return const_cast<Button*>(it->button);
    }
    return nullptr;
}

}  // namespace rr::render
