// The ad networks' settings file on any bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sdk/SdkSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rr::sdk::parseSdkSettings(std::string_view(reinterpret_cast<const char*>(data), size), "networks.json");
    return 0;
}
