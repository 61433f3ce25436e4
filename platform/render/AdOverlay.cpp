#include "platform/render/AdOverlay.h"

#include <algorithm>

#include "platform/sdk/PrimaryAds.h"

namespace rr::render {

namespace {

std::string label(sdk::AdFormat f, bool testAd) {
    return testAd ? std::string("Test Ad: ") + sdk::adFormatName(f) : sdk::adFormatName(f);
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
    return {centreX, bottom, w, h};
}

}  // namespace

std::vector<AdBox> adBoxes(const sdk::PrimaryAds& ads, int width, int height) {
    const float sw = static_cast<float>(width), sh = static_cast<float>(height);
    const float scale = std::min(sw / WidgetLayout::kReferenceWidth, sh / WidgetLayout::kReferenceHeight);
    std::vector<AdBox> out;
    for (const sdk::BannerInfo& b : ads.visibleBanners()) {
        const float w = b.size.fullWidth ? sw : b.size.width * scale;
        const float h = b.size.height * scale;
        out.push_back({placed(b.position, w, h, sw, sh), label(b.format, b.testAd), false, {}});
    }
    if (const std::optional<sdk::ShownAd> shown = ads.shownAd()) {
        const float c = 64 * scale;
        out.push_back({{0, 0, sw, sh}, label(shown->format, shown->testAd), true, {sw - c - 16 * scale, 16 * scale, c, c}});
    }
    return out;
}

}  // namespace rr::render
