#pragma once
// What the player bot sees on the screen, as a finger meets it: the buttons a tap reaches (shown,
// interactable, not under a popup's shade) and the full-screen ad's close button.

#include <functional>
#include <optional>
#include <string>

#include "platform/render/RenderScene.h"

namespace rr {
class Button;
}

namespace rr::app {

struct ScreenPoint {
    float x = 0, y = 0;
};

// The point to tap for the button bound to `operation` (and `argument`, unless empty), when a
// tap there reaches it.
std::optional<ScreenPoint> buttonPoint(const render::RenderScene& shown, const std::string& operation,
                                       const std::string& argument = "");
// The same for the first button that `wanted` accepts.
std::optional<ScreenPoint> buttonPoint(const render::RenderScene& shown, const std::function<bool(const Button&)>& wanted);
// The close button of the full-screen ad on screen.
std::optional<ScreenPoint> adClosePoint(const render::RenderScene& shown);

}  // namespace rr::app
