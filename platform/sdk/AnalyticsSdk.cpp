/*
 * Turns calls from the game into events, numbers them by session, and keeps them in memory and in
 * the log. The public event methods stamp an event with the time of the call and pass it to send,
 * which queues it until start has run and afterwards opens a session if none is open. deliver is
 * the common last step: it sets the session number, appends the log line and stores the event.
 * Session markers go straight to deliver, so they bypass the queue. Design and progression events
 * are checked first, and a refused one ends in reject.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rr::sdk {

// The enumerator's value is the index, so the names must stay in the order of the enum; the same
// holds for the three functions below. The report looks for "progression" by this spelling.
const char* analyticsKindName(AnalyticsEventKind value) {
    static constexpr const char* kNames[] = {"session_start", "session_end", "design", "progression", "ad"};
    return kNames[static_cast<int>(value)];
}

// These words open the progression id and fill its status field, which the report compares letter
// by letter.
const char* progressionStatusName(ProgressionStatus value) {
    static constexpr const char* kNames[] = {"Start", "Complete", "Fail"};
    return kNames[static_cast<int>(value)];
}

const char* adActionName(AdAction value) {
    static constexpr const char* kNames[] = {"Clicked",        "Show",    "FailedShow",
                                             "RewardReceived", "Request", "Loaded"};
    return kNames[static_cast<int>(value)];
}

const char* adTypeName(AdType value) {
    static constexpr const char* kNames[] = {"Video",        "RewardedVideo", "Playable",
                                             "Interstitial", "OfferWall",     "Banner"};
    return kNames[static_cast<int>(value)];
}

namespace {

constexpr std::size_t kMaxParts = 5;
constexpr std::size_t kMaxPartLength = 64;

// The colon is left out because it separates parts. The ranges are plain ASCII, so accented
// letters are refused.
bool allowedInPart(char c) {
    const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return alphanumeric || std::string_view(" -_.()!?").find(c) != std::string_view::npos;
}

std::optional<std::string> partProblem(std::string_view part, const std::string& name) {
    if (part.empty()) return name + " is empty";
    if (part.size() > kMaxPartLength)
        return name + " has " + std::to_string(part.size()) + " characters, more than " +
               std::to_string(kMaxPartLength);
    for (char c : part)
        if (!allowedInPart(c)) return name + " holds '" + std::string(1, c) + "', which is not allowed";
    return std::nullopt;
}

// Fifteen significant digits without padding zeros: 0.1 becomes "0.1" and 2.0 becomes "2".
std::string numberText(double value) {
    std::ostringstream text;
    text << std::setprecision(15) << value;
    return text.str();
}

}  // namespace

// Walks the id from colon to colon. "a:b" passes after two rounds; "a:" fails with "part 2 is
// empty", and an empty id with "part 1 is empty".
std::optional<std::string> designEventIdProblem(std::string_view eventId) {
    std::size_t part = 0;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = eventId.find(':', begin);
        // Tested before the part itself, so a sixth part is reported as one too many whatever it
        // holds.
        if (++part > kMaxParts) return "it has more than " + std::to_string(kMaxParts) + " parts";
        // For the last part end is npos, and substr cuts the oversized length down to what
        // remains.
        if (auto problem = partProblem(eventId.substr(begin, end - begin), "part " + std::to_string(part)))
            return problem;
        if (end == std::string_view::npos) return std::nullopt;
        begin = end + 1;
    }
}

AnalyticsSdk::AnalyticsSdk(SdkHost& host, AnalyticsConfig config) : host_(host), config_(std::move(config)) {}

void AnalyticsSdk::start() {
    if (started_) return;
    started_ = true;
    host_.log("Analytics: started; events sent before the start, now delivered: " +
              std::to_string(pending_.size()));
    // The queue is emptied first and the session opened next, so SessionStart comes before the
    // waiting events. Those keep the time of their original call, which can be earlier than that
    // of SessionStart.
    std::vector<AnalyticsEvent> waiting;
    waiting.swap(pending_);
    openSession();
    for (AnalyticsEvent& event : waiting) deliver(std::move(event));
}

void AnalyticsSdk::endSession() {
    // Also covers a call before start, when no session is open yet.
    if (!sessionOpen_) return;
    deliver({AnalyticsEventKind::SessionEnd, "SessionEnd", {}, 0, host_.realTime()});
    sessionOpen_ = false;
}

void AnalyticsSdk::designEvent(const std::string& eventId, std::optional<double> value) {
    if (auto problem = designEventIdProblem(eventId))
        return reject("design event '" + eventId + "'", *problem);
    AnalyticsEvent event{AnalyticsEventKind::Design, eventId, {}, 0, host_.realTime()};
    if (value) event.fields["value"] = numberText(*value);
    send(std::move(event));
}

// Builds the id while checking the names, so nothing is sent if one is refused. "A", "", "C" is
// dropped because progression03 follows an empty name.
void AnalyticsSdk::progressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, const std::string& progression03,
                                    std::optional<int> score) {
    std::string id = progressionStatusName(status);
    const std::string names[] = {progression01, progression02, progression03};
    // Names fill from the first: an empty one ends the list, and none may follow it.
    bool ended = false;
    for (int i = 0; i < 3; ++i) {
        const std::string label = "progression0" + std::to_string(i + 1);
        // The first name is exempt, so an empty one reaches partProblem and is refused as
        // "progression01 is empty".
        if (names[i].empty() && i > 0) {
            ended = true;
            continue;
        }
        if (ended) return reject("progression event '" + id + "'", label + " follows an empty name");
        if (auto problem = partProblem(names[i], label))
            return reject("progression event '" + id + "'", *problem);
        id += ":" + names[i];
    }
    AnalyticsEvent event{AnalyticsEventKind::Progression, id, {}, 0, host_.realTime()};
    event.fields["status"] = progressionStatusName(status);
    for (int i = 0; i < 3; ++i)
        if (!names[i].empty()) event.fields["progression0" + std::to_string(i + 1)] = names[i];
    // Without a score the field is absent, and the report then leaves the event out of its level
    // funnel.
    if (score) event.fields["score"] = std::to_string(*score);
    send(std::move(event));
}

// The network name and placement go into the fields and not the id, so the report counts ads by
// action and type together.
void AnalyticsSdk::adEvent(AdAction action, AdType type, const std::string& adSdkName,
                           const std::string& adPlacement) {
    AnalyticsEvent event{AnalyticsEventKind::Ad,
                         std::string(adActionName(action)) + ":" + adTypeName(type),
                         {},
                         0,
                         host_.realTime()};
    event.fields = {{"action", adActionName(action)},
                    {"adType", adTypeName(type)},
                    {"adSdkName", adSdkName},
                    {"adPlacement", adPlacement}};
    send(std::move(event));
}

void AnalyticsSdk::send(AnalyticsEvent event) {
    if (!started_) {
        pending_.push_back(std::move(event));
        return;
    }
    // Reached after endSession: the next event starts a session by itself.
    if (!sessionOpen_) openSession();
    deliver(std::move(event));
}

void AnalyticsSdk::openSession() {
    sessionOpen_ = true;
    // Raised before deliver, which copies the number into the event, so SessionStart already
    // belongs to the new session.
    ++session_;
    deliver({AnalyticsEventKind::SessionStart, "SessionStart", {}, 0, host_.realTime()});
}

void AnalyticsSdk::deliver(AnalyticsEvent event) {
    event.session = session_;
    // Must come before the move below, which hands the event's contents to delivered_.
    append(event);
    delivered_.push_back(std::move(event));
}

void AnalyticsSdk::reject(const std::string& what, const std::string& reason) {
    ++rejected_;
    host_.log("Analytics: dropped " + what + ": " + reason);
}

void AnalyticsSdk::append(const AnalyticsEvent& event) {
    // After one failed open the log is not tried again, so the message below appears once.
    if (config_.logPath.empty() || logFailed_) return;
    if (!log_.is_open()) {
        // Opened on the first delivery, in append mode, so lines already in the file are kept.
        log_.open(config_.logPath, std::ios::app);
        if (!log_) {
            logFailed_ = true;
            host_.log("Analytics: cannot write the event log " + config_.logPath +
                      "; events stay in memory only");
            return;
        }
    }
    // The report reads the keys session, kind, id and fields by these names. dump without an
    // indent escapes line breaks inside strings, which keeps one event on one line.
    const nlohmann::json line = {{"session", event.session},
                                 {"time", event.time},
                                 {"kind", analyticsKindName(event.kind)},
                                 {"id", event.id},
                                 {"fields", event.fields}};
    // Flushed at once so that a report read while the game runs, or after a crash, sees every event.
    log_ << line.dump() << '\n' << std::flush;
}

}  // namespace rr::sdk
