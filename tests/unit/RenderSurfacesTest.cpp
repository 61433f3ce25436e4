// The procedural surfaces' pictures and the sky's colours, without a GPU.

#include <gtest/gtest.h>

#include "platform/render/SkyLook.h"
#include "platform/render/SurfaceTextures.h"

namespace rr::render {
namespace {

// How a texel is coloured, from its alpha (SurfaceTextures.h).
enum class Kind { Paint, Own, LitWindow };
Kind kindAt(const std::vector<uint8_t>& pixels, float u, float v) {
    // u and v must be at least 0 and below 1: a u of 1 would land on the next row, and a v of 1
    // past the end of the picture.
    const int x = static_cast<int>(u * kSurfaceSize), y = static_cast<int>(v * kSurfaceSize);
    const uint8_t a = pixels[(static_cast<size_t>(y) * kSurfaceSize + static_cast<size_t>(x)) * 4 + 3];
    // The limits lie between the alphas used for the three kinds, as in the four-texel picture
    // further down: 255 is paint, 128 the texel's own colour and 0 a window that lights up.
    return a > 191 ? Kind::Paint : a > 63 ? Kind::Own : Kind::LitWindow;
}

TEST(SurfaceTexturesTest, EveryLayerIsAWholePictureMadeTheSameEachTime) {
    ASSERT_FALSE(surfaceKinds().empty());
    for (size_t layer = 0; layer < surfaceKinds().size(); ++layer) {
        const std::vector<uint8_t> pixels = surfacePixels(static_cast<int>(layer));
        EXPECT_EQ(pixels.size(), static_cast<size_t>(kSurfaceSize * kSurfaceSize * 4)) << surfaceKinds()[layer].name;
        // The picture is made a second time and compared byte for byte, so a generator that drew
        // on a clock or an unseeded random source would fail here.
        EXPECT_EQ(pixels, surfacePixels(static_cast<int>(layer))) << surfaceKinds()[layer].name;
        EXPECT_EQ(surfaceLayer(surfaceKinds()[layer].name), static_cast<int>(layer));
    }
    EXPECT_EQ(surfaceLayer("marble"), -1);
    // A layer below the first or one past the last gives an empty picture instead of the nearest
    // layer. An unknown name gives -1, so its picture is empty as well.
    EXPECT_TRUE(surfacePixels(-1).empty());
    EXPECT_TRUE(surfacePixels(static_cast<int>(surfaceKinds().size())).empty());
}

TEST(SurfaceTexturesTest, MarkingsWindowsAndPaintLieWhereTheyBelong) {
    struct Case {
        const char* surface;
        float u, v;
        Kind kind;
        const char* what;
    };
    const Case cases[] = {
        {"road", 0.5f, 0.25f, Kind::Own, "the centre line's dash"},
        {"road", 0.5f, 0.75f, Kind::Paint, "the gap between dashes"},
        {"road", 0.045f, 0.6f, Kind::Own, "the edge line"},
        {"road", 0.25f, 0.6f, Kind::Paint, "tarmac in the lane"},
        {"crossing", 0.5f, 0.3f, Kind::Own, "a zebra bar"},
        {"crossing", 0.5f, 0.8f, Kind::Paint, "between bars"},
        {"runway", 0.5f, 0.2f, Kind::Own, "the centre line"},
        {"facade", 0.125f, 0.02f, Kind::Paint, "the band between floors"},
        {"facade", 0.0644f, 0.125f, Kind::Own, "a window frame"},
        {"helipad", 0.5f, 0.5f, Kind::Own, "the H"},
        {"helipad", 0.5f, 0.93f, Kind::Own, "the ring"},
        {"grass", 0.3f, 0.3f, Kind::Paint, "lawn"},
    };
    for (const Case& c : cases) {
        const int layer = surfaceLayer(c.surface);
        // Must stop the test: a missing surface has an empty picture, and kindAt would read
        // outside it.
        ASSERT_GE(layer, 0) << c.surface;
        EXPECT_EQ(kindAt(surfacePixels(layer), c.u, c.v), c.kind) << c.surface << ": " << c.what;
    }
    // Some windows of a facade light up at dusk, and not all of them.
    const std::vector<uint8_t> facade = surfacePixels(surfaceLayer("facade"));
    int lit = 0;
    // Takes one point in each cell of a 4 by 4 grid, 0.4 across and 0.5 down. The first is (0.1,
    // 0.125) and the last (0.85, 0.875).
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            lit += kindAt(facade, (column + 0.4f) / 4, (row + 0.5f) / 4) == Kind::LitWindow;
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 16);
}

TEST(SurfaceTexturesTest, AFarSurfaceAveragesItsPaintItsOwnColoursAndItsLitWindows) {
    // Four texels: paint at neutral grey, paint at twice that, a white marking, a lit window.
    const std::vector<uint8_t> pixels = {128, 128, 128, 255, 255, 255, 255, 255, 255, 255, 255, 128, 0, 0, 255, 0};
    // Each sum is divided by all four texels, not by those of its kind, so the parts say how much
    // of the surface they make up. Paint is measured against 128: 128 counts as 1 and 255 as
    // nearly 2, giving about 0.75.
    const SurfaceAverage a = averageOf(pixels);
    EXPECT_NEAR(a.paint, (1.0f + 2.0f) / 4, 0.01f);
    EXPECT_NEAR(a.own.x, (1.0f + 0.0f) / 4 * 1.0f, 0.01f) << "the marking's white, and the window's black";
    EXPECT_NEAR(a.own.z, (1.0f + 1.0f) / 4, 0.01f) << "and the window's blue";
    EXPECT_NEAR(a.litWindows, 0.25f, 0.01f);
    // A whole facade keeps most of its wall's colour and has some windows to light.
    const SurfaceAverage facade = averageOf(surfacePixels(surfaceLayer("facade")));
    EXPECT_GT(facade.paint, 0.5f);
    EXPECT_LT(facade.paint, 1.0f);
    EXPECT_GT(facade.litWindows, 0.02f);
}

TEST(SkyLookTest, AHighSunMakesDayAndALowOneDusk) {
    LightView high;
    // The direction is the way the light travels, so a sun in the sky has a negative y and
    // towardsSun is the opposite vector. This one stands about 57 degrees up, the low one below
    // about 3, and they must give the two ends of dusk exactly, 0 and 1.
    high.direction = glm::normalize(Vec3(-0.4f, -1, 0.5f));
    const SkyLook day = skyLook(high);
    EXPECT_FLOAT_EQ(day.dusk, 0);
    EXPECT_LT(day.zenith.z - day.zenith.x, 1) << "blue overhead";
    EXPECT_GT(day.horizon.x + day.horizon.y + day.horizon.z, day.zenith.x + day.zenith.y + day.zenith.z)
        << "paler at the horizon than overhead";
    EXPECT_NEAR(glm::dot(day.towardsSun, -high.direction), 1, 1e-5f);
    LightView low;
    low.direction = glm::normalize(Vec3(1, -0.05f, 0));
    const SkyLook dusk = skyLook(low);
    EXPECT_FLOAT_EQ(dusk.dusk, 1);
    EXPECT_GT(dusk.horizon.x, dusk.horizon.z) << "an orange horizon";
    // The shade is never black, by day or at dusk.
    for (const SkyLook& look : {day, dusk}) {
        EXPECT_GT(glm::length(look.skyLight), 0.3f);
        EXPECT_GT(glm::length(look.groundLight), 0.2f);
    }
    // A dimmer sun adds less light.
    LightView dim = high;
    // Only the intensity differs from the high sun, so the light has to follow it in proportion:
    // half the intensity, half the sunlight.
    dim.intensity = 0.5f;
    EXPECT_NEAR(skyLook(dim).sunLight.x, day.sunLight.x * 0.5f, 1e-5f);
}

}  // namespace
}  // namespace rr::render
