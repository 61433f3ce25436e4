// Panels grow in: a card that comes into view is drawn smaller and clear at first and reaches
// its size and colour in 0.2 s of real time, with everything on it and its shade.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/components/Image.h"
#include "platform/render/PanelMotion.h"

namespace rr::test {
namespace {

using render::PanelMotion;
using render::ScreenRect;
using render::WidgetBox;

class PanelMotionTest : public EngineTest {
protected:
    PanelMotionTest() {
        card.look = render::WidgetLook::Card;
        panel = engine.createObject("PausePanel");
        panel->addComponent<Image>();
        button = engine.createObject("Resume", panel);
        other = engine.createObject("Pause");
    }
    std::vector<WidgetBox> boxes() {
        WidgetBox shade, back, on, apart;
        shade.object = panel, shade.shade = true, shade.rect = {0, 0, 1280, 720};
        back.object = panel, back.image = panel->getComponent<Image>(), back.style = &card;
        back.rect = {440, 210, 400, 300};
        on.object = button, on.rect = {540, 310, 200, 100}, on.fontPixels = 24;
        apart.object = other, apart.rect = {10, 10, 64, 64};
        return {shade, back, on, apart};
    }

    render::SpriteStyle card;
    GameObject *panel, *button, *other;
    PanelMotion motion;
};

TEST_F(PanelMotionTest, ACardAndWhatIsOnItGrowFromTheMiddleAndFadeInWithItsShade) {
    std::vector<WidgetBox> b = boxes();
    motion.apply(b, 10.0);
    // Just come into view: clear, at 90 % round the card's middle (640, 360).
    EXPECT_FLOAT_EQ(b[0].opacity, 0);
    EXPECT_FLOAT_EQ(b[1].opacity, 0);
    EXPECT_FLOAT_EQ(b[1].rect.w, 360);
    EXPECT_FLOAT_EQ(b[1].rect.x, 640 - 180);
    EXPECT_FLOAT_EQ(b[2].rect.x, 640 - 90);
    EXPECT_FLOAT_EQ(b[2].rect.y, 360 - 45);
    EXPECT_FLOAT_EQ(b[2].fontPixels, 24 * 0.9f);
    EXPECT_FLOAT_EQ(b[0].rect.w, 1280) << "the shade keeps its rectangle";
    EXPECT_FLOAT_EQ(b[3].opacity, 1) << "what is not on the card is left alone";
    EXPECT_FLOAT_EQ(b[3].rect.x, 10);

    b = boxes();
    motion.apply(b, 10.1);
    EXPECT_GT(b[1].opacity, 0.5f);
    EXPECT_LT(b[1].opacity, 1);
    EXPECT_GT(b[1].rect.w, 360);
    EXPECT_LT(b[1].rect.w, 400);

    b = boxes();
    motion.apply(b, 10.2);
    EXPECT_FLOAT_EQ(b[1].opacity, 1);
    EXPECT_FLOAT_EQ(b[1].rect.w, 400);
    EXPECT_FLOAT_EQ(b[2].fontPixels, 24);

    // Gone for a read and back: it grows again.
    std::vector<WidgetBox> none;
    motion.apply(none, 11.0);
    b = boxes();
    motion.apply(b, 11.1);
    EXPECT_LT(b[1].opacity, 1);
}

}  // namespace
}  // namespace rr::test
