// The automatic and anchored layout of screen widgets, and which button a tap reaches.

#include <functional>

#include "EngineFixture.h"
#include "platform/components/Button.h"
#include "platform/components/CanvasGroup.h"
#include "platform/components/Image.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/RectTransform.h"
#include "platform/components/SteeringWheel.h"
#include "platform/components/Text.h"
#include "platform/render/MaterialTable.h"
#include "platform/render/RenderScene.h"
#include "platform/render/WidgetLayout.h"

namespace rr::test {
namespace {

using render::WidgetBox;
using render::WidgetLayout;

// Each test builds a small hierarchy in the engine, calls WidgetLayout::layout() for a screen size
// in pixels, and checks the boxes that come back. The boxes are a snapshot: a change to the
// hierarchy, an alpha or a RectTransform shows only in the next call, so tests that change
// something lay out again. Taps are tested by passing the same boxes to buttonAt() with a point in
// those pixels.
class WidgetLayoutTest : public EngineTest {
protected:
    // The object's name doubles as the text it shows, so one string serves to build a widget, find
    // its box and read a failure message. The object is returned so that a test can add a
    // RectTransform or change a component before it lays out.
    GameObject* widget(const std::string& name, GameObject* parent, bool text, bool button, bool image = false) {
        GameObject* o = engine.createObject(name, parent);
        if (image) o->addComponent<Image>();
        if (text) o->addComponent<Text>()->text = name;
        if (button) o->addComponent<Button>();
        return o;
    }
    // The result refers into `boxes`, so the vector must outlive it. A temporary vector will do
    // only where the value is read within the same statement. Shades are passed over before their
    // object is looked at, so a popup's shade is not mistaken for a widget. Of two widgets with
    // one name, the earlier box is returned.
    const WidgetBox& box(const std::vector<WidgetBox>& boxes, const std::string& name) {
        for (const WidgetBox& b : boxes)
            if (!b.shade && b.object->name() == name) return b;
        // A missing widget ends the test as a failure that names it, where returning some other
        // box would let the checks go on with wrong numbers.
        throw std::logic_error("no box for " + name);
    }
};

// The checks compare rows with each other as well as with fixed sizes, so the column may start at
// whatever height centres it.
TEST_F(WidgetLayoutTest, AMenuIsABackgroundATitleAndACentredColumnOfButtons) {
    GameObject* canvas = engine.createObject("Canvas");
    widget("Background", canvas, false, false, true);
    widget("Title", canvas, true, false)->getComponent<Text>()->fontSize = 64;
    GameObject* buttons = engine.createObject("Buttons", canvas);
    for (const char* name : {"Play", "Shop", "Exit"}) widget(name, buttons, true, true);

    // The second size is exactly twice the first in both directions, so s is 1 and then 2, and a
    // size in pixels on the first screen must double on the second.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{2560, 1440}}) {
        const float s = width / 1280.0f;
        const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, width, height);
        // The background, the title and three buttons. Canvas and Buttons carry no widget of their
        // own and get no box, and a plain group of buttons brings no shade, which would be a
        // sixth.
        ASSERT_EQ(boxes.size(), 5u);
        const WidgetBox& back = box(boxes, "Background");
        EXPECT_FLOAT_EQ(back.rect.w, width);
        EXPECT_FLOAT_EQ(back.rect.h, height);
        EXPECT_FLOAT_EQ(box(boxes, "Title").fontPixels, 64 * s);
        // Starting from the title's top makes the first pass of the loop check that Play comes
        // below the title too.
        float lastY = box(boxes, "Title").rect.y;
        for (const char* name : {"Play", "Shop", "Exit"}) {
            const WidgetBox& b = box(boxes, name);
            EXPECT_FLOAT_EQ(b.rect.w, 320 * s) << name;
            EXPECT_FLOAT_EQ(b.rect.h, 48 * s) << name;
            // At 1280 wide this is (1280 - 320) / 2 = 480, at 2560 wide it is 960.
            EXPECT_FLOAT_EQ(b.rect.x, (width - 320 * s) / 2) << name;
            EXPECT_GT(b.rect.y, lastY) << name << " comes below the one before";
            lastY = b.rect.y;
        }
        // The column is centred: as much room above the title as below the last button.
        const float top = box(boxes, "Title").rect.y, bottom = height - (lastY + 48 * s);
        // lastY is by now the top of Exit, so adding its 48 * s gives the lower edge of the
        // column. Half a pixel lost in centring may fall on either side, hence the tolerance of
        // one.
        EXPECT_NEAR(top, bottom, 1.0f);
    }
}

// One visible and one hidden button show both halves of the rule: the hidden one gets no box, and
// the visible one is placed as if it were alone.
TEST_F(WidgetLayoutTest, HiddenWidgetsTakeNoRoomAndGetNoTaps) {
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* a = widget("A", canvas, true, true);
    GameObject* b = widget("B", canvas, true, true);
    b->setActive(false);
    const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720);
    ASSERT_EQ(boxes.size(), 1u);
    // One row of 48 centred in 720 starts at 336. Room kept for B would push A higher.
    EXPECT_FLOAT_EQ(boxes[0].rect.y, (720 - 48) / 2.0f);
    const render::ScreenRect r = boxes[0].rect;
    // A pixel in from the corner is inside the button, and a pixel to the left of its edge, below,
    // is outside.
    EXPECT_EQ(WidgetLayout::buttonAt(boxes, r.x + 1, r.y + 1), a->getComponent<Button>());
    EXPECT_EQ(WidgetLayout::buttonAt(boxes, r.x - 1, r.y + 1), nullptr);
    // The boxes are not laid out again here, so buttonAt() has to read `interactable` from the
    // button at the time of the tap.
    a->getComponent<Button>()->interactable = false;
    EXPECT_EQ(WidgetLayout::buttonAt(boxes, r.x + 1, r.y + 1), nullptr);
}

// Play and Yes are each a single row centred on the same screen, so they overlap, and a tap there
// tells which of them is on top.
TEST_F(WidgetLayoutTest, APopupCoversTheMiddleAndTakesTheTapsBehindIt) {
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* play = widget("Play", canvas, true, true);
    GameObject* panel = engine.createObject("ExitPanel", canvas);
    widget("Yes", panel, true, true);
    const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720);
    // Play, then the popup's shade, then Yes. The order matters: the shade has to come after what
    // it covers and before the popup's own widgets.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[1].shade);
    EXPECT_FLOAT_EQ(boxes[1].rect.w, 1280);
    // The menu keeps its place: the popup is not a row of its column.
    const WidgetBox& p = box(boxes, "Play");
    EXPECT_FLOAT_EQ(p.rect.y, (720 - 48) / 2.0f);
    // The point is taken from Play's box, yet the button found is Yes, which lies over it.
    EXPECT_EQ(WidgetLayout::buttonAt(boxes, p.rect.x + 1, p.rect.y + 1), box(boxes, "Yes").button);
    EXPECT_NE(WidgetLayout::buttonAt(boxes, p.rect.x + 1, p.rect.y + 1), play->getComponent<Button>());
    // Near the screen's corner there is only the shade, which takes the tap and has no button to
    // give.
    EXPECT_EQ(WidgetLayout::buttonAt(boxes, 5, 5), nullptr);
}

// The panel has an image of its own here, and it is the look of that image's sprite that decides
// whether a shade is drawn. Both sprites come from a table parsed in the test, so no content file
// is needed.
TEST_F(WidgetLayoutTest, ACardPopupShadesWhatIsBehindItAndAFlatOneDoesNot) {
    std::vector<std::string> errors;
    const render::MaterialTable sprites = render::MaterialTable::parse(
        R"({"sprites": {"card": {"color": [0, 0, 0, 0.9], "look": "card"}, "flat": [0, 0, 0]}})", "t.json", errors);
    ASSERT_TRUE(errors.empty());
    GameObject* canvas = engine.createObject("Canvas");
    widget("Play", canvas, true, true);
    GameObject* panel = widget("PausePanel", canvas, false, false, true);
    widget("Resume", panel, true, true);
    // Only the sprite's name changes between the two passes, so a difference in the shade can come
    // from nothing else.
    for (const auto& [sprite, shaded] : {std::pair{"card", true}, std::pair{"flat", false}}) {
        panel->getComponent<Image>()->sprite = sprite;
        const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720, nullptr, &sprites);
        const bool shade = std::any_of(boxes.begin(), boxes.end(), [](const WidgetBox& b) { return b.shade; });
        EXPECT_EQ(shade, shaded) << sprite;
    }
    // Without the table no image is a card.
    const std::vector<WidgetBox> plain = WidgetLayout::layout(engine, 1280, 720);
    EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](const WidgetBox& b) { return b.shade; }));
}

// Two rectangles are in play: the Dialog group of 720 x 180 and the card inside it. The group's
// shade is wanted only where the card leaves some of the group uncovered.
TEST_F(WidgetLayoutTest, ACardThatFillsItsAnchoredGroupLeavesItUnshadedSoNoSquareCornersShow) {
    std::vector<std::string> errors;
    const render::MaterialTable sprites =
        render::MaterialTable::parse(R"({"sprites": {"card": {"color": [0, 0, 0, 0.9], "look": "card"}}})", "t.json", errors);
    ASSERT_TRUE(errors.empty());
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* dialog = engine.createObject("Dialog", canvas);
    auto* group = dialog->addComponent<RectTransform>();
    // A width that differs from the screen's 1280 lets the test tell the group's shade from the
    // dialog's by width alone.
    group->width = 720, group->height = 180;
    GameObject* panel = widget("Panel", dialog, false, false, true);
    panel->getComponent<Image>()->sprite = "card";
    auto* fill = panel->addComponent<RectTransform>();
    widget("Message", panel, true, false);
    // The dialog itself, a popup, shades the screen; the question is the shade of its group.
    const auto groupShaded = [&] {
        // Laid out anew at each call, since the test resizes the card between calls. At 1280 x 720
        // the scale is 1, so the group's width comes through as exactly 720.
        const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720, nullptr, &sprites);
        return std::any_of(boxes.begin(), boxes.end(), [](const WidgetBox& b) { return b.shade && b.rect.w == 720; });
    };
    // A size of zero stretches the card over its parent, here the whole 720 x 180.
    fill->width = 0, fill->height = 0;
    EXPECT_FALSE(groupShaded());
    // Smaller than its group, it shades the group round it as before.
    fill->width = 400, fill->height = 120;
    // A card of 400 x 120 leaves a margin of the group visible on its sides, so the shade of 720
    // is back.
    EXPECT_TRUE(groupShaded());
}

// The same panel is laid out with a short and a long summary. Only lower bounds are checked, so
// the layout may leave more room than the text needs but never less.
TEST_F(WidgetLayoutTest, AWrappingTextTakesTheRowsOfAllItsLinesSoTheButtonsBelowStayClear) {
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* panel = engine.createObject("PrivacyPanel", canvas);
    GameObject* text = widget("Summary", panel, true, false);
    widget("Accept", panel, true, true);
    const std::string one = "Short line";
    std::string many;
    // The phrase has 29 letters with its spaces, so twelve of them make 348, far too many for one
    // line.
    for (int i = 0; i < 12; ++i) many += "We and our partners use data ";
    for (const auto& [words, lines] : {std::pair{one, 1}, std::pair{many, 7}}) {
        text->getComponent<Text>()->text = words;
        const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720);
        const WidgetBox& t = box(boxes, "Summary");
        const WidgetBox& a = box(boxes, "Accept");
        // Each line is 1.2 of the font, and the renderer wraps no tighter than 0.66 of it a letter.
        EXPECT_GE(t.rect.h, 24 * 1.2f * lines) << words.size() << " letters";
        // If the text's box kept the height of one line, the button would start inside the wrapped
        // text and fail here.
        EXPECT_GE(a.rect.y, t.rect.y + t.rect.h) << "the button starts below the text's last line";
    }
}

// The box carries the wheel's turn in radians, and the test follows it through a press, a drag and
// a release.
TEST_F(WidgetLayoutTest, AnOnScreenSteeringWheelIsDrawnTurnedAsFarAsTheFingerTurnedIt) {
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* o = widget("Wheel", canvas, false, false, true);
    o->addComponent<RectTransform>();
    auto* wheel = o->addComponent<SteeringWheel>();
    // box() returns a reference into a vector that lives only to the end of this statement, so
    // `turn` is read from it at once.
    EXPECT_FLOAT_EQ(box(WidgetLayout::layout(engine, 1280, 720), "Wheel").turn, 0);
    // From the top of the wheel to its right side: a quarter turn clockwise, the stop of 90.
    wheel->pointerDown({200, 300, 0}, {200, 200, 0});
    // The press was at (200, 300), 100 straight above the centre at (200, 200). This point is
    // 70.71 to the right and 70.71 up, still 100 from the centre, so the finger has gone 45
    // degrees clockwise.
    wheel->drag({270.71f, 270.71f, 0});
    EXPECT_NEAR(box(WidgetLayout::layout(engine, 1280, 720), "Wheel").turn, glm::radians(45.0f), 1e-3f);
    wheel->pointerUp();
    // No frame is run after pointerUp(), so the wheel must be back at zero as soon as it is let
    // go.
    EXPECT_FLOAT_EQ(box(WidgetLayout::layout(engine, 1280, 720), "Wheel").turn, 0) << "sprung back";
}

// Two groups are nested to show that their alphas multiply, and Menu stands outside both to show
// that a group reaches only what is under it.
TEST_F(WidgetLayoutTest, ACanvasGroupFadesItsWidgetsAndAtZeroLeavesThemOut) {
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* hud = engine.createObject("Hud", canvas);
    auto* outer = hud->addComponent<CanvasGroup>();
    GameObject* inner = engine.createObject("Controls", hud);
    auto* group = inner->addComponent<CanvasGroup>();
    GameObject* pause = widget("Pause", inner, true, true);
    widget("Menu", canvas, true, true);
    outer->alpha = 0.5f;
    group->alpha = 0.5f;
    std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720);
    ASSERT_EQ(boxes.size(), 2u);
    // 0.5 of the outer group times 0.5 of the inner one. Taking only the nearest group would give
    // 0.5.
    EXPECT_FLOAT_EQ(box(boxes, "Pause").opacity, 0.25f);
    EXPECT_FLOAT_EQ(box(boxes, "Menu").opacity, 1);
    const render::ScreenRect r = box(boxes, "Pause").rect;
    // A faded button still takes taps as long as its opacity is above zero.
    EXPECT_EQ(WidgetLayout::buttonAt(boxes, r.x + 1, r.y + 1), pause->getComponent<Button>());
    // Faded out: not drawn, no taps, though the objects stay shown.
    outer->alpha = 0;
    // The opacity is part of the box, so the new alpha needs a new layout. The inner group still
    // stands at 0.5, but 0 * 0.5 is 0 and Pause is left out.
    boxes = WidgetLayout::layout(engine, 1280, 720);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].object->name(), "Menu");
    // Fading out does not deactivate the object, so it needs only its alpha raised to show again.
    EXPECT_TRUE(pause->activeInHierarchy());
}

// A button with an image and no text is taken out of the column and placed in a row along the top,
// the first one made being the furthest right.
TEST_F(WidgetLayoutTest, APictureButtonIsAnIconAlongTheTopFromTheRight) {
    GameObject* root = engine.createObject("Settings");
    for (const char* name : {"Gear", "Pause"}) {
        GameObject* o = widget(name, root, false, true, true);
        o->getComponent<Image>()->sprite = "icon";
    }
    const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720);
    ASSERT_EQ(boxes.size(), 2u);
    // An icon of 64 and a margin of 10 make a step of 74. Gear spans 1206 to 1270, and Pause,
    // starting at 1132, ends at 1196 and leaves a gap of 10 between them.
    EXPECT_FLOAT_EQ(box(boxes, "Gear").rect.x, 1280 - 74);
    EXPECT_FLOAT_EQ(box(boxes, "Pause").rect.x, 1280 - 148);
    EXPECT_FLOAT_EQ(box(boxes, "Gear").rect.y, 10);
    EXPECT_FLOAT_EQ(box(boxes, "Gear").rect.w, 64);
}

// A widget's left edge is anchorX * parent width + offsetX - pivotX * its own width, and its top
// follows the same rule with y growing downwards. For the bottom-right case that is 1280 - 10 -
// 100 = 1170 and 720 - 20 - 50 = 650.
TEST_F(WidgetLayoutTest, ARectTransformPlacesByAnchorPivotAndOffset) {
    struct Case {
        float anchorX, anchorY, pivotX, pivotY, width, height, offsetX, offsetY;
        render::ScreenRect expected;  // at 1280 x 720
    };
    // In the last row the width of 0 stands for the parent's 1280, so the left edge is 640 - 640 =
    // 0, while the height of 80 stays as given.
    const Case cases[] = {
        {0, 0, 0, 0, 100, 50, 10, 20, {10, 20, 100, 50}},            // top-left corner
        {1, 1, 1, 1, 100, 50, -10, -20, {1170, 650, 100, 50}},       // bottom-right corner
        {0.5f, 0.5f, 0.5f, 0.5f, 200, 100, 0, 0, {540, 310, 200, 100}},  // centre
        {0.5f, 1, 0.5f, 1, 0, 80, 0, 0, {0, 640, 1280, 80}},         // a bar across the bottom
    };
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* o = widget("W", canvas, false, false, true);
    auto* rt = o->addComponent<RectTransform>();
    // One widget is reused for the whole table. Each pass sets all eight fields, so nothing
    // carries over from the case before.
    for (const Case& c : cases) {
        rt->anchorX = c.anchorX, rt->anchorY = c.anchorY, rt->pivotX = c.pivotX, rt->pivotY = c.pivotY;
        rt->width = c.width, rt->height = c.height, rt->offsetX = c.offsetX, rt->offsetY = c.offsetY;
        // On a screen twice as large the offsets and sizes double along with the position: the
        // first case moves from (10, 20) to (20, 40).
        for (int scale : {1, 2}) {
            const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280 * scale, 720 * scale);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_FLOAT_EQ(boxes[0].rect.x, c.expected.x * scale);
            EXPECT_FLOAT_EQ(boxes[0].rect.y, c.expected.y * scale);
            EXPECT_FLOAT_EQ(boxes[0].rect.w, c.expected.w * scale);
            EXPECT_FLOAT_EQ(boxes[0].rect.h, c.expected.h * scale);
        }
    }
}

TEST_F(WidgetLayoutTest, AnchoredWidgetsKeepToTheirEdgesOnAnyLandscapeSize) {
    // A stretched play screen holding a button in the bottom-right corner and a countdown at the
    // top's middle, as the gameplay screen has them.
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* controls = engine.createObject("Controls", canvas);
    auto* full = controls->addComponent<RectTransform>();
    // Zero both ways stretches the group over the whole screen, so the widgets inside it anchor to
    // the screen's own edges.
    full->width = full->height = 0;
    // Anchor and pivot are given the same value, so a widget's own edge is held to the matching
    // edge of its parent and the offset is the gap between them. With 1 and -24 the widget ends 24
    // short of the edge.
    auto anchor = [](GameObject* o, float ax, float ay, float w, float h, float ox, float oy) {
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorX = rt->pivotX = ax, rt->anchorY = rt->pivotY = ay;
        rt->width = w, rt->height = h, rt->offsetX = ox, rt->offsetY = oy;
    };
    anchor(widget("Water", controls, true, true), 1, 1, 160, 72, -24, -24);
    anchor(widget("Countdown", controls, true, false), 0.5f, 0, 200, 56, 0, 10);
    struct Size {
        int width, height;
        float scale;  // of the shorter side against 1280 x 720
    };
    // The scale is the smaller of width / 1280 and height / 720. For 2400 x 1080 these are 1.875
    // and 1.5, so 1.5; for 1024 x 768 they are 0.8 and about 1.07, so 0.8.
    for (const Size& s : {Size{1280, 720, 1}, Size{2400, 1080, 1.5f}, Size{1024, 768, 0.8f}}) {
        const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, s.width, s.height);
        const render::ScreenRect water = box(boxes, "Water").rect, countdown = box(boxes, "Countdown").rect;
        // The right edge is checked, not x, because it is the edge that is anchored. At 2400 wide
        // it is 2400 - 36 = 2364.
        EXPECT_FLOAT_EQ(water.x + water.w, s.width - 24 * s.scale) << s.width;
        EXPECT_FLOAT_EQ(water.y + water.h, s.height - 24 * s.scale) << s.width;
        EXPECT_FLOAT_EQ(water.w, 160 * s.scale) << s.width;
        // The middle stays at half the real width, even where the screen is wider or taller than
        // 16 to 9.
        EXPECT_FLOAT_EQ(countdown.x + countdown.w / 2, s.width / 2.0f) << s.width;
        EXPECT_FLOAT_EQ(countdown.y, 10 * s.scale) << s.width;
    }
}

// The popup has a rectangle of its own here, yet its shade still covers the full screen and not
// just the 480 x 300 of the panel.
TEST_F(WidgetLayoutTest, AnAnchoredPopupShadesTheScreenAndTakesTheTapsBehindIt) {
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* play = widget("Play", canvas, true, true);
    GameObject* panel = engine.createObject("PausePanel", canvas);
    auto* rt = panel->addComponent<RectTransform>();
    // The anchors are left as they come, which centres the panel: it spans 400 to 880 across and
    // 210 to 510 down.
    rt->width = 480, rt->height = 300;
    widget("Resume", panel, true, true);
    const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[1].shade);
    EXPECT_FLOAT_EQ(boxes[1].rect.w, 1280);
    // Its own widgets are a column in its rectangle.
    const render::ScreenRect resume = box(boxes, "Resume").rect;
    // A button of 320 x 48 centred on (640, 360) starts at (480, 336).
    EXPECT_FLOAT_EQ(resume.x, 640 - 160);
    EXPECT_FLOAT_EQ(resume.y, 360 - 24);
    const render::ScreenRect p = box(boxes, "Play").rect;
    // Play is centred on the screen as well, so this point lies under Resume and must not reach
    // Play.
    EXPECT_NE(WidgetLayout::buttonAt(boxes, p.x + 1, p.y + 1), play->getComponent<Button>());
}

// There is no canvas above the button, only plain objects, so the screen itself has to serve as
// the rectangle its anchors refer to.
TEST_F(WidgetLayoutTest, AMissionsButtonUnderObjectsInTheWorldAnchorsToTheScreen) {
    // Beside a fire's bar, which lays itself out as a row of the mission's column.
    GameObject* mission = engine.createObject("Mission", engine.createObject("Level2"));
    widget("StrengthBar", engine.createObject("Fire", mission), false, false, true);
    GameObject* deck = engine.createObject("FlightDeck", mission);
    auto* rt = widget("TakeOff", deck, true, true)->addComponent<RectTransform>();
    // Only the vertical anchor is set. The horizontal one keeps its default of the middle, which
    // gives 640 - 100 = 540 below.
    rt->anchorY = rt->pivotY = 1;
    rt->width = 200, rt->height = 72, rt->offsetY = -24;
    const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720);
    const render::ScreenRect r = box(boxes, "TakeOff").rect;
    EXPECT_FLOAT_EQ(r.x, 540);
    EXPECT_FLOAT_EQ(r.y, 720 - 24 - 72);
}

// Hud has no RectTransform, only a child that has one. Counting it as an empty row would move Play
// away from the centre.
TEST_F(WidgetLayoutTest, AGroupOfAnchoredWidgetsTakesNoRowOfAColumn) {
    GameObject* canvas = engine.createObject("Canvas");
    widget("Play", canvas, true, true);
    GameObject* hud = engine.createObject("Hud", canvas);
    auto* rt = widget("Countdown", hud, true, false)->addComponent<RectTransform>();
    rt->anchorY = rt->pivotY = 0;
    const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720);
    EXPECT_FLOAT_EQ(box(boxes, "Play").rect.y, (720 - 48) / 2.0f);
    // Anchor, pivot and offset are all zero vertically, so the text touches the top of the screen.
    EXPECT_FLOAT_EQ(box(boxes, "Countdown").rect.y, 0);
}

TEST_F(WidgetLayoutTest, AWidgetOnAnObjectInTheWorldFloatsOverIt) {
    // A fire's strength bar, and a camera 10 m up the road from it, at head height, looking along it.
    GameObject* fire = engine.createObject("Fire");
    // The mesh makes the fire an object in the world, so the bar beneath it is placed through the
    // camera and not as a row of a column.
    fire->addComponent<MeshRenderer>();
    GameObject* bar = widget("StrengthBar", fire, false, false, true);
    render::CameraView camera;
    camera.position = {0, 1, -10};
    // The view matrix is applied first and the projection second, since glm multiplies column
    // vectors from the right.
    const glm::mat4 worldToClip = render::projectionMatrix(camera, 1280, 720) * render::viewMatrix(camera);
    struct Case {
        Vec3 at;
        bool withCamera, shown;
        const char* what;
    };
    // The camera looks towards growing z, so z = -20 is 10 m behind it and z = 100 is 110 m ahead.
    // The case behind matters on its own: dividing by a negative w would put that point at the
    // middle of the screen again.
    for (const Case& c : {Case{{0, 1, 0}, true, true, "straight ahead"}, Case{{0, 1, -20}, true, false, "behind the camera"},
                          Case{{400, 1, 0}, true, false, "far off to the side"},
                          Case{{0, 1, 100}, true, false, "a speck far up the road"}, Case{{0, 1, 0}, false, false, "no camera"}}) {
        // The bar itself is moved and not the fire, so the place it floats at is its own position
        // in the world.
        bar->transform().setPosition(c.at);
        const std::vector<WidgetBox> boxes = WidgetLayout::layout(engine, 1280, 720, c.withCamera ? &worldToClip : nullptr);
        ASSERT_EQ(boxes.size(), c.shown ? 1u : 0u) << c.what;
        if (!c.shown) continue;
        // The point is at the camera's height and straight ahead, so it projects to (640, 360). A
        // bar 120 wide centred there starts at 580. The tolerance is for rounding in the matrices.
        EXPECT_NEAR(boxes[0].rect.x, 640 - 60, 0.01) << c.what;
        EXPECT_NEAR(boxes[0].rect.y, 360 - 7, 0.01) << c.what;
        EXPECT_FLOAT_EQ(boxes[0].rect.w, 120) << c.what;
    }
}

// Answers kept from frame to frame must follow the hierarchy: a stale one would leave a new
// widget undrawn, or keep laying out an icon as an icon after it gained a label.
TEST_F(WidgetLayoutTest, RememberedAnswersFollowChangesToTheHierarchy) {
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* group = engine.createObject("Group", canvas);
    GameObject* gear = widget("Gear", canvas, false, true, true);
    gear->getComponent<Image>()->sprite = "gear";
    GameObject* world = engine.createObject("World");
    GameObject* loose = engine.createObject("Loose", world);
    // One store lives through the whole list of changes, so each layout meets the answers kept
    // from the hierarchy as it was before.
    render::WidgetHolders remembered;
    // The steps build on each other and must stay in this order: Loose gets its image while it is
    // under World, moves into Group, and then Group itself moves under World. The empty first step
    // fills the store before anything changes.
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { widget("Title", group, true, false); },
        [&] { gear->addComponent<Text>()->text = "Settings"; },
        [&] { loose->addComponent<Image>(); },
        [&] { loose->transform().setParent(&group->transform()); },
        [&] { group->transform().setParent(&world->transform()); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        // Laid out without the store, this is the answer that the remembered one has to match.
        const std::vector<WidgetBox> fresh = WidgetLayout::layout(engine, 1280, 720);
        // The first frame meets the change with old answers in the store, and the second works
        // from what the first has just stored.
        for (int frame = 0; frame < 2; ++frame) {
            const std::vector<WidgetBox> kept = WidgetLayout::layout(engine, 1280, 720, nullptr, nullptr, &remembered);
            // The loop below indexes both lists by the same number, so the test must stop here if
            // their lengths differ.
            ASSERT_EQ(kept.size(), fresh.size()) << "after change " << i;
            for (size_t b = 0; b < kept.size(); ++b) {
                EXPECT_EQ(kept[b].object, fresh[b].object) << "after change " << i;
                EXPECT_FLOAT_EQ(kept[b].rect.x, fresh[b].rect.x) << "after change " << i;
                EXPECT_FLOAT_EQ(kept[b].rect.y, fresh[b].rect.y) << "after change " << i;
                EXPECT_FLOAT_EQ(kept[b].rect.w, fresh[b].rect.w) << "after change " << i;
                EXPECT_FLOAT_EQ(kept[b].rect.h, fresh[b].rect.h) << "after change " << i;
            }
        }
    }
}

}  // namespace
}  // namespace rr::test
