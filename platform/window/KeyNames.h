#pragma once
// The names by which SDL 2 knows keyboard keys ("W", "Space", "Left Ctrl", "Keypad Enter"), for
// reading controls and input files without SDL: the headless replay of an input file checks and
// spells its keys as the window would.

#include <optional>
#include <string>

namespace rr::window {

// SDL's own spelling of a key's name, found without regard to case; none for a name SDL does
// not know.
std::optional<std::string> canonicalKeyName(const std::string& name);
inline bool isKeyName(const std::string& name) { return canonicalKeyName(name).has_value(); }

}  // namespace rr::window
