/*
 * Looks up a keyboard key's name in a fixed table of SDL's names and returns the table's spelling.
 * The name asked for and each table entry go through the same lower-casing before they are
 * compared, so case makes no difference. Nothing is kept between calls and SDL itself is not
 * called.
 */
#include "platform/window/KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace rr::window {

namespace {

// SDL_GetKeyName of every key SDL_GetKeyFromName knows (SDL 2.26), read off SDL itself.
const char* const kKeyNames[] = {
    "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/", "0", "1", "2", "3",
    "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?", "@", "A", "AC Back", "AC Bookmarks",
    "AC Forward", "AC Home", "AC Refresh", "AC Search", "AC Stop", "Again", "AltErase", "App1", "App2",
    "Application", "AudioFastForward", "AudioMute", "AudioNext", "AudioPlay", "AudioPrev",
    "AudioRewind", "AudioStop", "B", "Backspace", "BrightnessDown", "BrightnessUp", "C", "Calculator",
    "Call", "Cancel", "CapsLock", "Clear", "Clear / Again", "Computer", "Copy", "CrSel",
    "CurrencySubUnit", "CurrencyUnit", "Cut", "D", "DecimalSeparator", "Delete", "DisplaySwitch",
    "Down", "E", "Eject", "End", "EndCall", "Escape", "ExSel", "Execute", "F", "F1", "F10", "F11",
    "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F2", "F20", "F21", "F22", "F23", "F24",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "Find", "G", "H", "Help", "Home", "I", "Insert", "J",
    "K", "KBDIllumDown", "KBDIllumToggle", "KBDIllumUp", "Keypad !", "Keypad #", "Keypad %",
    "Keypad &", "Keypad &&", "Keypad (", "Keypad )", "Keypad *", "Keypad +", "Keypad +/-", "Keypad ,",
    "Keypad -", "Keypad .", "Keypad /", "Keypad 0", "Keypad 00", "Keypad 000", "Keypad 1", "Keypad 2",
    "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Keypad :",
    "Keypad <", "Keypad =", "Keypad = (AS400)", "Keypad >", "Keypad @", "Keypad A", "Keypad B",
    "Keypad Backspace", "Keypad Binary", "Keypad C", "Keypad Clear", "Keypad ClearEntry", "Keypad D",
    "Keypad Decimal", "Keypad E", "Keypad Enter", "Keypad F", "Keypad Hexadecimal", "Keypad MemAdd",
    "Keypad MemClear", "Keypad MemDivide", "Keypad MemMultiply", "Keypad MemRecall", "Keypad MemStore",
    "Keypad MemSubtract", "Keypad Octal", "Keypad Space", "Keypad Tab", "Keypad XOR", "Keypad ^",
    "Keypad {", "Keypad |", "Keypad ||", "Keypad }", "L", "Left", "Left Alt", "Left Ctrl", "Left GUI",
    "Left Shift", "M", "Mail", "MediaSelect", "Menu", "ModeSwitch", "Mute", "N", "Numlock", "O",
    "Oper", "Out", "P", "PageDown", "PageUp", "Paste", "Pause", "Power", "PrintScreen", "Prior", "Q",
    "R", "Return", "Right", "Right Alt", "Right Ctrl", "Right GUI", "Right Shift", "S", "ScrollLock",
    "Select", "Separator", "Sleep", "SoftLeft", "SoftRight", "Space", "Stop", "SysReq", "T", "Tab",
    "ThousandsSeparator", "U", "Undo", "Up", "V", "VolumeDown", "VolumeUp", "W", "WWW", "X", "Y", "Z",
    "[", "\\", "]", "^", "_", "`", "{", "|", "}", "~"
};

// Works on its own copy of the string, so the caller's name and the table's text stay as they are.
std::string lowered(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for a negative char, which a
    // byte above 127 is where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// "left ctrl" comes back as "Left Ctrl". The spelling matters to PlayerInput, which keeps held
// keys by exact string, where "w" and "W" would be two keys.
std::optional<std::string> canonicalKeyName(const std::string& name) {
    const std::string wanted = lowered(name);
    for (const char* known : kKeyNames)
        if (lowered(known) == wanted) return std::string(known);
    // The whole name has to match: "Ctrl", or "W" with a space before it, finds nothing, and
    // isKeyName() then answers false.
    return std::nullopt;
}

}  // namespace rr::window
