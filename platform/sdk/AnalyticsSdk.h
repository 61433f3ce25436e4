#pragma once
// The simulated analytics service: design, progression and ad events, start and end of session.
// Delivered events stay in memory for the simulator and are appended, one JSON object a line, to
// the event log in the data folder. Events sent before start() wait and are delivered by it.

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/SdkHost.h"

namespace rr::sdk {

enum class AnalyticsEventKind { SessionStart, SessionEnd, Design, Progression, Ad };
enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

const char* analyticsKindName(AnalyticsEventKind kind);
const char* progressionStatusName(ProgressionStatus status);
const char* adActionName(AdAction action);
const char* adTypeName(AdType type);

struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Design;
    // Design: the event id. Progression: status and names joined by ":" ("Start:GamePlay:Level").
    // Ad: action and type ("RewardReceived:RewardedVideo").
    std::string id;
    std::map<std::string, std::string> fields;
    int session = 0;  // set on delivery, counted from 1
    double time = 0;  // real time at which the game sent it
};

struct AnalyticsConfig {
    std::string logPath;  // the event log; empty: events stay in memory only
};

// The reason a design event identifier is refused, or none when it is valid: 1 to 5 parts joined by
// ":", each 1 to 64 characters of letters, digits, spaces and -_.()!?
std::optional<std::string> designEventIdProblem(std::string_view eventId);

class AnalyticsSdk {
public:
    explicit AnalyticsSdk(SdkHost& host, AnalyticsConfig config = {});
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    void start();  // opens the first session and delivers what was sent before
    bool isStarted() const { return started_; }
    void endSession();  // the next event opens a new session

    // A refused event writes a log line saying why and is dropped.
    void designEvent(const std::string& eventId, std::optional<double> value = std::nullopt);
    void progressionEvent(ProgressionStatus status, const std::string& progression01,
                          const std::string& progression02 = "", const std::string& progression03 = "",
                          std::optional<int> score = std::nullopt);
    void adEvent(AdAction action, AdType type, const std::string& adSdkName, const std::string& adPlacement);

    const std::vector<AnalyticsEvent>& events() const { return delivered_; }
    const std::vector<AnalyticsEvent>& pendingEvents() const { return pending_; }
    int rejectedCount() const { return rejected_; }
    const AnalyticsConfig& config() const { return config_; }

private:
    void send(AnalyticsEvent event);
    void deliver(AnalyticsEvent event);
    void openSession();
    void reject(const std::string& what, const std::string& reason);
    void append(const AnalyticsEvent& event);

    SdkHost& host_;
    AnalyticsConfig config_;
    bool started_ = false;
    bool sessionOpen_ = false;
    int session_ = 0;
    int rejected_ = 0;
    std::vector<AnalyticsEvent> delivered_;
    std::vector<AnalyticsEvent> pending_;
    std::ofstream log_;
    bool logFailed_ = false;
};

}  // namespace rr::sdk
