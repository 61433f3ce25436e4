/*
 * Turns what the two ad networks say is showing into labelled rectangles in screen pixels. Sizes
 * in reference pixels are scaled by one factor, then set against the screen's edges or centre. The
 * list runs from back to front: banners, the secondary's full-screen ad, the primary's, so a
 * renderer has to draw it in that order.
 */
#include "platform/render/AdOverlay.h"

#include <algorithm>

#include "platform/sdk/PrimaryAds.h"
#include "platform/sdk/SecondaryAds.h"

namespace rr::render {

namespace {

std::string label(const std::string& name, bool testAd) { return testAd ? "Test Ad: " + name : name; }

AdBox fullScreen(std::string label, float sw, float sh, float scale) {
    // The button keeps 16 reference pixels from the top and right edges: at scale 1 on a screen
    // 1280 wide it starts at x = 1280 - 64 - 16 = 1200.
    const float c = 64 * scale;
    return {{0, 0, sw, sh}, std::move(label), true, {sw - c - 16 * scale, 16 * scale, c, c}};
}

ScreenRect placed(sdk::AdPosition p, float w, float h, float sw, float sh) {
    const float left = 0, centreX = (sw - w) / 2, right = sw - w;
    const float top = 0, centreY = (sh - h) / 2, bottom = sh - h;
    switch (p) {
        case sdk::AdPosition::Top: return {centreX, top, w, h};
        case sdk::AdPosition::Bottom: return {centreX, bottom, w, h};
        case sdk::AdPosition::TopLeft: return {left, top, w, h};
        case sdk::AdPosition::TopRight: return {right, top, w, h};
        case sdk::AdPosition::BottomLeft: return {left, bottom, w, h};
        case sdk::AdPosition::BottomRight: return {right, bottom, w, h};
        case sdk::AdPosition::Center: return {centreX, centreY, w, h};
    }
    // A value that matches no case lands at the bottom centre.
    return {centreX, bottom, w, h};
}

}  // namespace

std::vector<AdBox> adBoxes(const sdk::PrimaryAds& primary, const sdk::SecondaryAds& secondary, int width, int height) {
    const float sw = static_cast<float>(width), sh = static_cast<float>(height);
    const float scale = std::min(sw / WidgetLayout::kReferenceWidth, sh / WidgetLayout::kReferenceHeight);
    std::vector<AdBox> out;
    for (const sdk::BannerInfo& b : primary.visibleBanners()) {
        // A full-width banner takes the real screen width; its height still follows the common
        // scale.
        const float w = b.size.fullWidth ? sw : b.size.width * scale;
        const float h = b.size.height * scale;
        out.push_back({placed(b.position, w, h, sw, sh), label(sdk::adFormatName(b.format), b.testAd), false, {}});
    }
    if (const std::optional<std::string> placement = secondary.shownPlacement())
        out.push_back(fullScreen(label(*placement, secondary.testMode()), sw, sh, scale));
    if (const std::optional<sdk::ShownAd> shown = primary.shownAd())
        out.push_back(fullScreen(label(sdk::adFormatName(shown->format), shown->testAd), sw, sh, scale));
    return out;
}

}  // namespace rr::render
