#pragma once
// A host with a hand-driven clock, for tests and headless tools: the caller moves the clock, flips
// connectivity and runs the posted main-thread actions when it decides a frame has passed.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/sdk/SdkHost.h"

namespace rr::sdk {

class ManualSdkHost : public SdkHost {
public:
    double realTime() const override { return now; }
    void postToMainThread(std::function<void()> action) override { posted_.push_back(std::move(action)); }
    bool isOnline() const override { return online; }
    void log(const std::string& line) override { lines.push_back(line); }
    void logError(const std::string& line) override { lines.push_back("error: " + line); }

    // Runs the actions posted before this call; the ones they post wait for the next call, as they
    // would wait for the next frame.
    void runPosted() {
        std::vector<std::function<void()>> batch;
        batch.swap(posted_);
        for (auto& action : batch) action();
    }
    std::size_t postedCount() const { return posted_.size(); }
    int countLines(std::string_view part) const {
        int n = 0;
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

    double now = 0;
    bool online = true;
    std::vector<std::string> lines;

private:
    std::vector<std::function<void()>> posted_;
};

}  // namespace rr::sdk
