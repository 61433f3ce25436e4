#pragma once
// The fields of GameConstants by name, for the simulator's `state` command and queries.

#include <optional>
#include <string>
#include <vector>

namespace rr {

// The field's value as text (true/false, a number, or the string), or nothing for an unknown name.
std::optional<std::string> readGameState(const std::string& field);
// Sets a field from text; returns an error text, empty on success.
std::string writeGameState(const std::string& field, const std::string& value);
std::vector<std::string> gameStateFieldNames();

}  // namespace rr
