/*
 * Folds an event log into counts and prints them as text. buildAnalyticsReport parses one line at
 * a time and hands the object to count, which adds it to a Tally; formatting starts after the last
 * line, since the summary on top needs the final totals. An exception from parsing or counting
 * marks that line as unreadable and reading goes on.
 */
#include "platform/sdk/AnalyticsReport.h"

#include <fstream>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace rr::sdk {

namespace {

struct LevelRow {
    int starts = 0;
    int completes = 0;
    int fails = 0;
};

// The ordered maps set the order of the printed rows: identifiers by their characters, levels by
// number, so level 10 comes after level 9.
struct Tally {
    std::map<std::string, std::pair<std::string, int>> perId;  // id -> kind, count
    std::map<long, LevelRow> levels;
    std::set<int> sessions;
    std::size_t events = 0;
    std::size_t unreadable = 0;
};

void count(Tally& tally, const nlohmann::json& event) {
    const std::string id = event.at("id").get<std::string>();
    const std::string kind = event.at("kind").get<std::string>();
    ++tally.events;
    // A set, so repeated session numbers count once; a line without one counts as session 0.
    tally.sessions.insert(event.value("session", 0));
    auto& [idKind, n] = tally.perId[id];
    idKind = kind;
    ++n;
    if (kind != "progression") return;
    const auto& fields = event.at("fields");
    if (!fields.contains("score")) return;
    // The score field serves as the level number: a "Start" with score "3" adds one to the starts
    // of row 3. A progression event without a score still counts under its identifier.
    LevelRow& row = tally.levels[std::stol(fields.at("score").get<std::string>())];
    const std::string status = fields.value("status", "");
    if (status == "Start") ++row.starts;
    if (status == "Complete") ++row.completes;
    if (status == "Fail") ++row.fails;
}

std::string counted(std::size_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace

std::string buildAnalyticsReport(const std::string& logPath) {
    std::ifstream in(logPath);
    if (!in) return "No analytics event log at " + logPath + "\n";
    Tally tally;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        try {
            count(tally, nlohmann::json::parse(line));
        } catch (const std::exception&) {
            ++tally.unreadable;
        }
    }

    std::ostringstream out;
    out << "Analytics events in " << logPath << "\n";
    out << counted(tally.events, "event") << " in " << counted(tally.sessions.size(), "session");
    if (tally.unreadable > 0) out << ", " << counted(tally.unreadable, "unreadable line") << " skipped";
    out << "\n\nEvents per identifier:\n";
    // std::left stays in force until changed, so std::right must restore it before the next row's
    // count; setw covers one field.
    for (const auto& [id, kindCount] : tally.perId)
        out << std::setw(7) << kindCount.second << "  " << std::left << std::setw(15) << kindCount.first
            << std::right << id << "\n";
    out << "\nLevel funnel:\n";
    if (tally.levels.empty()) {
        out << "  no level played\n";
        return out.str();
    }
    out << "  level   starts  completes  fails\n";
    for (const auto& [level, row] : tally.levels)
        out << std::setw(7) << level << std::setw(9) << row.starts << std::setw(11) << row.completes
            << std::setw(7) << row.fails << "\n";
    return out.str();
}

}  // namespace rr::sdk
