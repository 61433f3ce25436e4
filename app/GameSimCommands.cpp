/*
 * Adds script words that call the ad and analytics code directly. Each command checks its
 * operation and arguments first, then makes the call, and returns an empty string on success or a
 * message saying what was wrong. The rewarded command and query share one book of outcomes, which
 * the ad callbacks fill in, so a script can request a video, let the game run and then ask how it
 * ended.
 */
#include "app/GameSimCommands.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>

#include "game/ads/AdCalls.h"
#include "game/ads/WyxAdHandler.h"
#include "game/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/sim/Simulator.h"

namespace rr::app {

namespace {

using sim::Command;
using sim::Json;
using sim::Simulator;

// Tallies for one request name, added up over repeated requests with that name.
struct Outcomes {
    int success = 0;
    int fail = 0;
};
using RewardBook = std::map<std::string, Outcomes>;

// `i` counts arguments from 0, while words[0] is the command itself, hence the + 1: in `analytics
// LogLevelStart 3`, argument 1 is words[2]. A missing argument, a fraction or text gives nothing.
std::optional<long long> wholeAt(const Command& cmd, size_t i) {
    if (cmd.argc() <= i) return std::nullopt;
    const Json v = Simulator::parseValue(cmd.words[i + 1]);
    if (!v.is_number_integer()) return std::nullopt;
    return v.get<long long>();
}

// Takes only true or false; a number such as 1 gives nothing.
std::optional<bool> boolAt(const Command& cmd, size_t i) {
    if (cmd.argc() <= i) return std::nullopt;
    const Json v = Simulator::parseValue(cmd.words[i + 1]);
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

std::string facadeCommand(Simulator& s, const Command& cmd) {
    static const std::map<std::string, void (*)()> kPlain = {
        {"ShowOpenAd", WyxAdHandler::ShowOpenAd},
        {"showPlayButtonInterstitial", WyxAdHandler::showPlayButtonInterstitial},
        {"showSuccessInterstitial", WyxAdHandler::showSuccessInterstitial},
        {"showFailureInterstitial", WyxAdHandler::showFailureInterstitial},
        {"showPauseInterstitial", WyxAdHandler::showPauseInterstitial},
        {"showExitInterstitial", WyxAdHandler::showExitInterstitial},
        {"showMREC", WyxAdHandler::showMREC},
        {"hideMREC", WyxAdHandler::hideMREC},
        {"hideBanner", WyxAdHandler::hideBanner},
        {"showBanner", WyxAdHandler::showBanner},
        {"loadRewaredVideo", WyxAdHandler::loadRewaredVideo},
        {"showRewardedVideo", WyxAdHandler::showRewardedVideo},
    };
    if (cmd.argc() < 1) return "facade takes an operation of WyxAdHandler";
    const std::string& op = cmd.arg(0);
    // The operation itself counts as an argument, so argc() of 1 means nothing follows it.
    if (auto it = kPlain.find(op); it != kPlain.end()) {
        if (cmd.argc() != 1) return fmt::format("facade {} takes no argument", op);
        it->second();
        return {};
    }
    if (op == "initializeSDK") {
        const std::optional<bool> consent = boolAt(cmd, 1);
        if (cmd.argc() != 2 || !consent) return "facade initializeSDK takes true or false";
        WyxAdHandler::initializeSDK(*consent);
        return {};
    }
    // Kept out of the table because it needs the engine, while the table holds functions without
    // parameters.
    if (op == "Quit") {
        if (cmd.argc() != 1) return "facade Quit takes no argument";
        WyxAdHandler::Quit(s.engine());
        return {};
    }
    return fmt::format("WyxAdHandler has no operation \"{}\"", op);
}

std::string analyticsCommand(const Command& cmd) {
    if (cmd.argc() < 1) return "analytics takes an operation of Analytics";
    const std::string& op = cmd.arg(0);
    const size_t args = cmd.argc() - 1;
    // Shared by the reports that take just a level number; the check comes first, so a malformed
    // command reports nothing.
    const auto level = [&](void (*report)(int)) -> std::string {
        const std::optional<long long> n = wholeAt(cmd, 1);
        if (args != 1 || !n) return fmt::format("analytics {} takes a level number", op);
        report(static_cast<int>(*n));
        return {};
    };
    const auto adEvent = [&](void (*report)(const std::string&, int)) -> std::string {
        const std::optional<long long> n = wholeAt(cmd, 2);
        if (args != 2 || !n) return fmt::format("analytics {} takes a scene name and a whole number", op);
        report(cmd.arg(1), static_cast<int>(*n));
        return {};
    };
    if (op == "LogLevelStart") return level(Analytics::LogLevelStart);
    if (op == "LogLevelComplete") return level(Analytics::LogLevelComplete);
    if (op == "LogLevelFail") return level(Analytics::LogLevelFail);
    if (op == "rewardedVideoFailed") return adEvent(Analytics::rewardedVideoFailed);
    if (op == "rewardGivenToUser") return adEvent(Analytics::rewardGivenToUser);
    if (op == "LogScreen") {
        if (args != 1) return "analytics LogScreen takes a screen name";
        Analytics::LogScreen(cmd.arg(1));
        return {};
    }
    if (op == "LogEvent") {
        // words[4] exists only with three arguments after the operation. Otherwise the value stays
        // null, which is not a number, and one check covers both mistakes. Fractions are accepted
        // here.
        const Json value = args == 3 ? Simulator::parseValue(cmd.words[4]) : Json();
        if (!value.is_number()) return "analytics LogEvent takes a category, a name and a number";
        Analytics::LogEvent(cmd.arg(1), cmd.arg(2), value.get<float>());
        return {};
    }
    if (op == "initialize") {
        const std::optional<bool> val = boolAt(cmd, 1);
        if (args != 1 || !val) return "analytics initialize takes true or false";
        Analytics::initialize(*val);
        return {};
    }
    if (op == "GameOver") {
        if (args != 0) return "analytics GameOver takes no argument";
        Analytics::GameOver();
        return {};
    }
    return fmt::format("Analytics has no operation \"{}\"", op);
}

}  // namespace

void addGameSimCommands(sim::Simulator& simulator) {
    // Shared ownership, because the ad callbacks may run long after the command has returned and
    // must still find the book.
    auto book = std::make_shared<RewardBook>();
    simulator.addCommand("rewarded", [book](Simulator&, const Command& cmd) -> std::string {
        if (cmd.argc() != 1) return "rewarded takes a name for the request, as in: rewarded skipLevel";
        if (!AdCalls::instance) return "there is no ad manager: load the start-up scene first";
        // The name is copied because the callbacks can outlive the command. Its entry is made
        // before the ad is requested, so a query that comes before any outcome reads 0 instead of
        // an error.
        const std::string name = cmd.arg(0);
        (*book)[name];
        AdCalls::instance->ShowRewardedAd([book, name] { ++(*book)[name].success; },
                                          [book, name] { ++(*book)[name].fail; });
        return {};
    });
    simulator.addQuery("rewarded", [book](Simulator&, const std::vector<std::string>& parts, Json& out) -> std::string {
        if (parts.size() != 2 || (parts[1] != "success" && parts[1] != "fail"))
            return "rewarded takes: rewarded.NAME.success or rewarded.NAME.fail";
        // Uses find, not [], so that asking about a name never requested does not create it.
        auto it = book->find(parts[0]);
        if (it == book->end()) return fmt::format("no rewarded video was requested as \"{}\"", parts[0]);
        out = parts[1] == "success" ? it->second.success : it->second.fail;
        return {};
    });
    simulator.addCommand("facade", facadeCommand);
    simulator.addCommand("analytics", [](Simulator&, const Command& cmd) { return analyticsCommand(cmd); });
}

}  // namespace rr::app
