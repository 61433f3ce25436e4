#pragma once
// The player's controls as a settings file (content/settings/controls.json) says: which keys,
// gamepad buttons and sticks move which of the engine's axes, press which of its keys, and move
// the focus between the on-screen buttons. Plain data and no SDL, so a test reads a file.
//
// A source is named as SDL names a keyboard key ("W", "Space", "Left Ctrl", "PageUp"), or a
// gamepad's control: the buttons "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Back", "Pad Start",
// "Pad LB", "Pad RB", "Pad L3", "Pad R3", "Pad Up", "Pad Down", "Pad Left", "Pad Right" (the
// D-pad), the triggers "Pad LT" and "Pad RT" (pressed past half way), or, as analog values, the
// sticks "Pad Left X", "Pad Left Y", "Pad Right X", "Pad Right Y" (right and up are positive),
// the triggers again (0 to 1), and the tilt sensors "Accelerometer" (a phone's) and "Pad Tilt"
// (a gamepad's), -1 to 1 with right down positive.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rr::window {

struct AxisBinding {
    std::string axis;
    std::vector<std::string> positive, negative;  // buttons and keys, each a full push while held
    std::vector<std::string> analog;              // added as they read; a leading "-" turns one round
};

struct KeyBinding {
    std::string key;                   // the engine's key, as the game asks for it ("Fire1")
    std::vector<std::string> sources;  // what holds it down
};

// Moves of the focus between the shown, interactable on-screen buttons, and the press of the
// focused one.
enum class FocusMove { Up, Down, Left, Right, Next, Previous, Press };

class InputBindings {
public:
    // The axes a file may bind: those the game's components read.
    static const std::vector<std::string>& knownAxes();
    static bool isPadButton(const std::string& source);
    static bool isAnalog(const std::string& source);

    // Reads the file's text. Every fault is an error "FILE:LINE:COLUMN: ..." for text that is not
    // JSON, or "FILE: PLACE: ..." naming the entry; `knownKey` tells keyboard key names apart
    // from typing errors (every name passes when it is empty).
    static InputBindings parse(const std::string& text, const std::string& fileName, std::vector<std::string>& errors,
                               const std::function<bool(const std::string&)>& knownKey = {});
    static InputBindings load(const std::filesystem::path& file, std::vector<std::string>& errors,
                              const std::function<bool(const std::string&)>& knownKey = {});

    const std::vector<AxisBinding>& axes() const { return axes_; }
    const std::vector<KeyBinding>& keys() const { return keys_; }
    // The engine keys that a source holds down.
    std::vector<std::string> keysOf(const std::string& source) const;
    // The focus moves that a source makes.
    std::vector<FocusMove> focusMovesOf(const std::string& source) const;
    // An axis's value, -1 to 1, from whether each button source is held and each analog's value.
    float axisValue(const AxisBinding& axis, const std::function<bool(const std::string&)>& held,
                    const std::function<float(const std::string&)>& analog) const;

private:
    std::vector<AxisBinding> axes_;
    std::vector<KeyBinding> keys_;
    std::vector<std::pair<FocusMove, std::vector<std::string>>> focus_;
};

}  // namespace rr::window
