// The animations file on any bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/AnimationClips.h"

// Feeds each input, taken as text of exactly `size` bytes, to the clip parser and drops the errors
// it collects.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    rr::AnimationClips::parse(std::string(reinterpret_cast<const char*>(data), size), "animations.json", errors);
    return 0;
}
