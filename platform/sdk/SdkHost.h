#pragma once
// What the simulated SDKs need from the engine that runs them. The engine implements it; tests use
// ManualSdkHost.

#include <functional>
#include <string>

namespace rr::sdk {

struct SdkHost {
    virtual ~SdkHost() = default;
    virtual double realTime() const = 0;                              // unscaled seconds since start
    virtual void postToMainThread(std::function<void()> action) = 0;  // runs at the next frame
    virtual bool isOnline() const = 0;                                // connectivity, switched by tests
    virtual void log(const std::string& line) = 0;                    // info line of the engine log
    virtual void logError(const std::string& line) = 0;               // error line of the engine log
};

}  // namespace rr::sdk
