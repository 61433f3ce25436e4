// An input file of timed keys, gamepad and finger events on any bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    const auto knownKey = [](const std::string& key) { return key.size() == 1 || key == "Left Ctrl" || key == "Tab"; };
    rr::window::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.input", errors, knownKey);
    return 0;
}
