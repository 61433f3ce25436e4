#pragma once
// The text that `rescuerig analytics` prints from an event log written by AnalyticsSdk: how often
// each identifier was sent, and the level funnel (starts, completes, fails per level).

#include <string>

namespace rr::sdk {

std::string buildAnalyticsReport(const std::string& logPath);

}  // namespace rr::sdk
