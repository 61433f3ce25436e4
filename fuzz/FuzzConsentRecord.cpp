// The consent record that the primary network keeps in the data folder, on any bytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdk/ManualSdkHost.h"
#include "platform/sdk/PrimaryAds.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = rr::fuzz::scratchFolder("consent") / "consent.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(reinterpret_cast<const char*>(data), size);
    rr::sdk::ManualSdkHost host;
    rr::sdk::PrimaryAdsConfig config;
    config.consent.storePath = file.string();
    const rr::sdk::PrimaryAds ads(host, config);
    (void)ads.consent().canRequestAds();
    return 0;
}
