#pragma once
// Where the simulated ads show on the screen: each visible banner or medium rectangle at its
// position, at its size in reference pixels, and the full-screen ad of either network over
// everything with a close button in its top-right corner (the primary's over the secondary's,
// should both be up). Every ad carries the "Test Ad" mark when the network says so.

#include <string>
#include <vector>

#include "platform/render/WidgetLayout.h"

namespace rr::sdk {
class PrimaryAds;
class SecondaryAds;
}

namespace rr::render {

struct AdBox {
    ScreenRect rect;
    std::string label;  // the format, and "Test Ad" for a test ad
    bool fullScreen = false;
    ScreenRect close;  // full-screen only
};

std::vector<AdBox> adBoxes(const sdk::PrimaryAds& primary, const sdk::SecondaryAds& secondary, int width, int height);

}  // namespace rr::render
