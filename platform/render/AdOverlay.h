#pragma once
// Where the simulated ads show on the screen: each visible banner or medium rectangle at its
// position, at its size in reference pixels, and the full-screen ad over everything with a close
// button in its top-right corner. Every ad carries the "Test Ad" mark when the network says so.

#include <string>
#include <vector>

#include "platform/render/WidgetLayout.h"

namespace rr::sdk {
class PrimaryAds;
}

namespace rr::render {

struct AdBox {
    ScreenRect rect;
    std::string label;  // the format, and "Test Ad" for a test ad
    bool fullScreen = false;
    ScreenRect close;  // full-screen only
};

std::vector<AdBox> adBoxes(const sdk::PrimaryAds& ads, int width, int height);

}  // namespace rr::render
