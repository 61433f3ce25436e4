#pragma once
// Where a screen widget sits in its parent's rectangle, in pixels of a 1280 x 720 reference
// screen scaled to the window. The anchor is a point of the parent (0,0 its top-left corner,
// 1,1 its bottom-right), the pivot the matching point of the widget, the offset a shift from
// there. A width or height of 0 stretches the widget across the parent on that axis.
// Widgets without one are laid out automatically (see platform/render/WidgetLayout.h).

#include "platform/engine/Component.h"

namespace rr {

class RectTransform : public Component {
public:
    static void reflect(Reflect<RectTransform>& r);
    std::string validate() const override;

    float anchorX = 0.5f;
    float anchorY = 0.5f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float width = 100.0f;
    float height = 100.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

}  // namespace rr
