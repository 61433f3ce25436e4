/*
 * Turns what the renderer laid out into points to tap, always the middle of a button's box.
 */
#include "app/bot/Screen.h"

#include "platform/components/Button.h"

namespace rr::app {

std::optional<ScreenPoint> buttonPoint(const render::RenderScene& shown, const std::function<bool(const Button&)>& wanted) {
    for (const render::WidgetBox& w : shown.widgets) {
        if (!w.button || !wanted(*w.button)) continue;
        const ScreenPoint p{w.rect.x + w.rect.w / 2, w.rect.y + w.rect.h / 2};
        // A button covered at its middle is passed over, and the search goes on to the next one
        // wanted.
        if (render::WidgetLayout::buttonAt(shown.widgets, p.x, p.y) == w.button) return p;
    }
    return std::nullopt;
}

std::optional<ScreenPoint> buttonPoint(const render::RenderScene& shown, const std::string& operation,
                                       const std::string& argument) {
    return buttonPoint(shown, [&](const Button& b) {
        // An empty argument accepts the operation with whatever argument the button carries.
        return b.operation == operation && (argument.empty() || b.argument == argument);
    });
}

std::optional<ScreenPoint> adClosePoint(const render::RenderScene& shown) {
    for (const render::AdBox& ad : shown.ads)
        if (ad.fullScreen) return ScreenPoint{ad.close.x + ad.close.w / 2, ad.close.y + ad.close.h / 2};
    return std::nullopt;
}

}  // namespace rr::app
