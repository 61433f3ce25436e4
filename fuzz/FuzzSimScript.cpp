// The simulator's script parser on any bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sim/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rr::sim::parseScript("fuzz.sim", std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
