// The widgets at the front of a frame that only tint the whole screen, folded into one colour.

#include <gtest/gtest.h>

#include "platform/components/Image.h"
#include "platform/components/Text.h"
#include "platform/render/ScreenTint.h"

namespace rr::render {
namespace {

constexpr float kWidth = 1280, kHeight = 720;
const ScreenRect kScreen{0, 0, kWidth, kHeight};

// A widget over that rectangle: a shade, or an image with or without text and a sprite style.
WidgetBox widget(const ScreenRect& rect, const Image* image, float opacity = 1, const Text* text = nullptr,
                 const SpriteStyle* style = nullptr) {
    WidgetBox w;
    w.rect = rect;
    w.image = image;
    w.text = text;
    w.style = style;
    // A widget without an image stands for a shade. No colour is set for it here; the cases below
    // expect kPopupShade, scaled by the opacity.
    w.shade = image == nullptr;
    w.opacity = opacity;
    // The colour is copied when the box is made, so an image has to get its colour before it is
    // passed in. The image, text and style are kept as pointers and must outlive the box.
    if (image) w.imageColor = image->color;
    return w;
}

TEST(ScreenTintTest, OnlyTheLeadingWidgetsThatTintTheWholeScreenAreFolded) {
    Image flash, bar;
    flash.color = {1, 1, 1, 0.5f};
    bar.fillAmount = 0.5f;
    Text label;
    label.text = "Paused";
    SpriteStyle card;
    card.look = WidgetLook::Card;
    const WidgetBox shade = widget(kScreen, nullptr), white = widget(kScreen, &flash);
    // The first has opacity 0 and may be skipped over though it covers only part of the screen.
    // The chip is visible and small, so folding has to stop there.
    const WidgetBox gone = widget({300, 200, 600, 300}, &flash, 0), chip = widget({10, 10, 100, 40}, &flash);
    // Half white over the shade: alpha 0.5 + 0.6 * 0.5, the shade's share 0.3 of it.
    const Color over = {(0.5f + 0.02f * 0.3f) / 0.8f, (0.5f + 0.04f * 0.3f) / 0.8f, (0.5f + 0.08f * 0.3f) / 0.8f, 0.8f};
    struct Case {
        const char* name;
        std::vector<WidgetBox> widgets;
        Color tint;
        size_t folded;
    };
    // In the flash case red comes to (0.5 + 0.006) / 0.8 = 0.6325; the division by alpha is there
    // because the colour is not premultiplied. A shade at opacity 0.5 keeps its colour and halves
    // its alpha, 0.6 to 0.3.
    const std::vector<Case> cases = {
        {"no widgets", {}, {0, 0, 0, 0}, 0},
        {"a popup's shade, then its card", {shade, chip}, kPopupShade, 1},
        {"a panel faded out of sight before the shade counts in", {gone, shade, chip}, kPopupShade, 2},
        {"a half-white flash over the shade: one colour that lays the two over anything", {shade, white, chip},
         over, 2},
        {"a shade half faded in", {widget(kScreen, nullptr, 0.5f)},
         {0.02f, 0.04f, 0.08f, 0.3f}, 1},
        {"a HUD chip first: nothing is folded, the shade after it stays a widget", {chip, shade}, {0, 0, 0, 0}, 0},
        {"a shade over part of the screen", {widget({0, 0, 640, 720}, nullptr)}, {0, 0, 0, 0}, 0},
        {"a full-screen image half filled", {widget(kScreen, &bar)}, {0, 0, 0, 0}, 0},
        {"a full-screen image with text on it", {widget(kScreen, &flash, 1, &label)},
         {0, 0, 0, 0}, 0},
        {"a full-screen card", {widget(kScreen, &flash, 1, nullptr, &card)}, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        RenderScene scene;
        scene.widgets = c.widgets;
        const ScreenTint tint = leadingTint(scene, kWidth, kHeight);
        // The count says how many widgets from the front the tint stands for, including those out
        // of sight, so a drawer can go on from that index. Too high a count would lose a widget,
        // too low a one would tint twice.
        EXPECT_EQ(tint.widgets, c.folded) << c.name;
        EXPECT_NEAR(tint.colour.a, c.tint.a, 1e-5f) << c.name;
        // With alpha 0 the colour has no effect on the screen, so only the alpha is compared.
        if (c.tint.a > 0) {
            EXPECT_NEAR(tint.colour.r, c.tint.r, 1e-5f) << c.name;
            EXPECT_NEAR(tint.colour.g, c.tint.g, 1e-5f) << c.name;
            EXPECT_NEAR(tint.colour.b, c.tint.b, 1e-5f) << c.name;
        }
    }
}

}  // namespace
}  // namespace rr::render
