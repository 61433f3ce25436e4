#pragma once
// Panels grow in: a card (a widget whose sprite has the card look: a panel, a tip, the briefing)
// that has just come into view is drawn from 90 % of its size and clear, to its full size and
// colour, over 0.2 s of real time, with everything on it and the shade behind it, so it arrives
// rather than blinks on. Real time, so a panel that stops the game still grows.

#include <map>
#include <vector>

#include "platform/render/WidgetLayout.h"

namespace rr {
class GameObject;
}

namespace rr::render {

class PanelMotion {
public:
    static constexpr double kGrowSeconds = 0.2;
    static constexpr float kFromScale = 0.9f;

    // Moves and fades the boxes of the cards still growing; `now` is real seconds.
    void apply(std::vector<WidgetBox>& boxes, double now);

private:
    std::map<const GameObject*, double> shownAt_;  // the cards in view at the last read
};

}  // namespace rr::render
