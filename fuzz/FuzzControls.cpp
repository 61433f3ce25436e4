// The controls file on any bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/InputBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    // Key names as SDL's table would take them: any but the empty one and those with a digit.
    const auto knownKey = [](const std::string& key) { return key.find_first_of("0123456789") == std::string::npos; };
    rr::window::InputBindings::parse(std::string(reinterpret_cast<const char*>(data), size), "controls.json", errors,
                                     knownKey);
    return 0;
}
