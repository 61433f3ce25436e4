#pragma once
// Places the shown screen widgets (Image, Text, Button) in window pixels, in drawing order.
//
// A widget with a RectTransform sits where it says, in the rectangle of its nearest ancestor that
// has one of its own (a widget, an anchored group, a popup, else the screen: a mission's button
// under its objects in the world anchors to the screen); a popup so placed shades that rectangle
// as below, when it has no image of its own or its image is a card (a sprite of the card look). A group with no widget of its own whose shown
// widgets all have a RectTransform takes no room in a column. Without one, the
// automatic layout of the scenes applies, in the parent's rectangle (a root's is the screen):
// - the first child that is only an image, with no children, is the parent's background and
//   covers it;
// - a child with children of its own, and neither text nor button, that has such a background,
//   or whose name ends in "Panel", "Popup", "Overlay" or "Dialog", is a popup: it takes the middle of
//   the parent (70% x 80%); one with no image of its own nor a background, or whose own image is
//   a card, shades the parent;
// - a button that is only a picture (an image with a sprite, no text) is a 64 x 64 icon along
//   the parent's top edge, from the right;
// - every other child is a row of a column centred in the parent, top to bottom: a text is as
//   tall as the lines it wraps to at the row's width (reckoned a little wide, so the rows below
//   never cover its last line), a button is a 320 x 48 bar, an image a 24 pixel bar, a group the sum of
//   its own rows; a column taller than the parent shrinks to fit.
// A widget without a RectTransform on an object drawn in the world (one with a MeshRenderer: a
// fire's strength bar) floats over it: a 120 x 14 bar (an image) or a 200 x 40 box (anything
// else) centred where the widget's own position falls on the screen, and hidden while that is
// behind the camera, off the screen, or there is no camera.
// A CanvasGroup fades everything under its object by its alpha; at 0 it leaves it out.
// Sizes are those of a 1280 x 720 screen, scaled to the window's shorter side.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/SpriteStyle.h"

namespace rr {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace rr

namespace rr::render {

class MaterialTable;

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, y down
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct WidgetBox {
    const GameObject* object = nullptr;
    ScreenRect rect;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
    float fontPixels = 24;
    Color imageColor;  // the image's colour times its sprite's; set by the scene reader
    const SpriteStyle* style = nullptr;  // the image's sprite's; set by the scene reader
    bool shade = false;  // a popup's shade, drawn before its widgets
    float opacity = 1;   // the alpha of the canvas groups it is in
    float turn = 0;      // radians clockwise round its middle: an on-screen steering wheel's turn
};

// Whether an object, or any object under it, has a widget (or a text). The layout asks this of
// every node it looks at, for each decision of each ancestor, and of every root of the world:
// worked out afresh each time it was most of the player bot's time. The answers hang only on
// which components sit where, so they stay good until the engine's structureVersion moves.
class WidgetHolders {
public:
    // Forgets the answers when the hierarchy is not the one they were worked out on.
    void keep(const Engine& engine);
    bool widgets(const GameObject& o);
    bool text(const GameObject& o);

private:
    using Answers = std::unordered_map<const GameObject*, bool>;
    static bool holds(const GameObject& o, Answers& answers, bool (*own)(const GameObject&));
    const Engine* engine_ = nullptr;
    uint64_t version_ = 0;
    Answers widgets_, texts_;
};

class WidgetLayout {
public:
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

    // worldToClip: the shown camera's projection times its view; null when none is shown.
    // sprites: the table that tells which images are cards; null: none is.
    // remembered: answers kept from one layout to the next; null: worked out for this one only.
    static std::vector<WidgetBox> layout(const Engine& engine, int width, int height,
                                         const glm::mat4* worldToClip = nullptr, const MaterialTable* sprites = nullptr,
                                         WidgetHolders* remembered = nullptr);
    // The button a tap at the point reaches: the last drawn, shown and interactable one.
    static Button* buttonAt(const std::vector<WidgetBox>& boxes, float x, float y);
};

}  // namespace rr::render
