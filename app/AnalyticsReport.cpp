#include <iostream>

#include "app/Commands.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/AnalyticsReport.h"
#include "platform/sdk/SdkModule.h"

namespace rr::app {

int runAnalyticsReport(const std::filesystem::path& dataDir) {
    // The SDK module decides where its event log lives in a data folder; ask it rather than guess.
    Engine engine({{}, nullptr, nullptr, dataDir, {}});
    engine.log().setEcho(false);
    sdk::SdkModule sdks(engine);
    const std::string logPath = sdks.analytics().config().logPath;
    std::cout << sdk::buildAnalyticsReport(logPath);
    return std::filesystem::exists(logPath) ? 0 : 1;
}

}  // namespace rr::app
