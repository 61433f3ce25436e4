/*
 * Checks analytics events from the spelling of one identifier up to the printed report, on a host
 * whose clock the tests set by hand. A table of cases judges identifiers on their own; the fixture
 * then sends events through an AnalyticsSdk and reads them back from its in-memory list, the
 * host's lines or the log file. The report is built from that file, not from the SDK object.
 * Events sent before start() are held back, so a test that wants its events listed calls start(),
 * which puts a SessionStart ahead of them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsReport.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/ManualSdkHost.h"

namespace rr::sdk {
namespace {

namespace fs = std::filesystem;

struct IdCase {
    std::string id;
    std::optional<std::string> problem;  // none: accepted
};

class DesignIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(DesignIdTest, IdentifierIsCheckedPartByPart) {
    EXPECT_EQ(designEventIdProblem(GetParam().id), GetParam().problem);
}

// The limits are tested on both sides: 64 characters pass and 65 fail, five parts pass and six
// fail. A trailing colon still opens a part, so "a:" is "a" plus an empty part 2. The accented
// letter takes two bytes, and the message names just the first, \xc3, because the check works on
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, DesignIdTest,
    ::testing::Values(IdCase{"GamePlay:Levels:3", std::nullopt},
                      IdCase{"screenName:GamePlay:1", std::nullopt},
                      IdCase{"GameExitted:GamePlay-ori:1", std::nullopt}, IdCase{"a", std::nullopt},
                      IdCase{"a:b:c:d:e", std::nullopt}, IdCase{"Bonus (x2)!? 1.5_ok", std::nullopt},
                      IdCase{std::string(64, 'x'), std::nullopt}, IdCase{"", "part 1 is empty"},
                      IdCase{"a::b", "part 2 is empty"}, IdCase{"a:", "part 2 is empty"},
                      IdCase{"a:b:c:d:e:f", "it has more than 5 parts"},
                      IdCase{"a:" + std::string(65, 'x'), "part 2 has 65 characters, more than 64"},
                      IdCase{"a/b", "part 1 holds '/', which is not allowed"},
                      IdCase{"tab\there", "part 1 holds '\t', which is not allowed"},
                      IdCase{"caf\xc3\xa9", "part 1 holds '\xc3', which is not allowed"}));

class AnalyticsTest : public ::testing::Test {
public:
    // Removing a file that does not exist is no error, so tests that leave no log need no special
    // case.
    ~AnalyticsTest() override { fs::remove(logPath); }

    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : sdk.events()) out.push_back(e.id);
        return out;
    }

    ManualSdkHost host;
    // The process id and test name keep test programs running side by side out of each other's
    // logs. The path has to be declared before sdk, whose initializer reads it.
    const fs::path logPath = fs::temp_directory_path() /
                             ("rr-analytics-" + std::to_string(::getpid()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
    AnalyticsSdk sdk{host, {logPath.string()}};
};

TEST_F(AnalyticsTest, EventsBeforeTheStartWaitAndArriveInOrderInTheFirstSession) {
    sdk.designEvent("screenName:GamePlay:1");
    sdk.progressionEvent(ProgressionStatus::Start, "GamePlay", "Level", "", 1);
    EXPECT_TRUE(sdk.events().empty());
    EXPECT_EQ(sdk.pendingEvents().size(), 2u);
    // Held events do not reach the disk either: the log file appears no earlier than the start.
    EXPECT_FALSE(fs::exists(logPath));

    // Moving the clock before the start separates the two times: the held event must show 0, when
    // it was sent, and not 5, when the session took it in.
    host.now = 5;
    sdk.start();
    sdk.designEvent("GamePlay:Levels:1");
    // The empty third progression name adds no part, so the identifier ends at "Level" without a
    // trailing colon.
    EXPECT_EQ(ids(), (std::vector<std::string>{"SessionStart", "screenName:GamePlay:1",
                                               "Start:GamePlay:Level", "GamePlay:Levels:1"}));
    EXPECT_TRUE(sdk.pendingEvents().empty());
    for (const AnalyticsEvent& e : sdk.events()) EXPECT_EQ(e.session, 1);
    EXPECT_EQ(sdk.events()[1].time, 0) << "an event keeps the time it was sent";
}

TEST_F(AnalyticsTest, RejectedDesignEventIsLoggedAndDropped) {
    sdk.start();
    sdk.designEvent("GameExitted::1");
    EXPECT_EQ(ids(), (std::vector<std::string>{"SessionStart"}));
    // A progression event with bad names raises this same counter, as
    // ProgressionNamesFillFromTheFirst shows.
    EXPECT_EQ(sdk.rejectedCount(), 1);
    EXPECT_EQ(host.countLines("dropped design event 'GameExitted::1': part 2 is empty"), 1);
}

TEST_F(AnalyticsTest, EventsCarryTheirFields) {
    sdk.start();
    sdk.designEvent("RewardedVideo:skipLevel:4", 3.0);
    sdk.progressionEvent(ProgressionStatus::Complete, "GamePlay", "Level", "", 1);
    sdk.adEvent(AdAction::RewardReceived, AdType::RewardedVideo, "GamePlay", "4");
    const auto& events = sdk.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].kind, AnalyticsEventKind::Design);
    // The number is stored as text in its shortest form, so 3.0 becomes "3" and not "3.000000".
    EXPECT_EQ(events[1].fields, (std::map<std::string, std::string>{{"value", "3"}}));
    EXPECT_EQ(events[2].id, "Complete:GamePlay:Level");
    // The skipped third name leaves no progression03 entry at all, rather than one with an empty
    // value.
    EXPECT_EQ(events[2].fields, (std::map<std::string, std::string>{{"status", "Complete"},
                                                                    {"progression01", "GamePlay"},
                                                                    {"progression02", "Level"},
                                                                    {"score", "1"}}));
    EXPECT_EQ(events[3].id, "RewardReceived:RewardedVideo");
    EXPECT_EQ(events[3].fields.at("adSdkName"), "GamePlay");
    EXPECT_EQ(events[3].fields.at("adPlacement"), "4");
}

TEST_F(AnalyticsTest, ProgressionNamesFillFromTheFirst) {
    sdk.start();
    sdk.progressionEvent(ProgressionStatus::Fail, "", "Level");
    // The third name is given while the second is empty. The complaint names the one that follows
    // the gap, not the gap itself.
    sdk.progressionEvent(ProgressionStatus::Fail, "GamePlay", "", "Stage");
    EXPECT_EQ(sdk.rejectedCount(), 2);
    EXPECT_EQ(host.countLines("progression01 is empty"), 1);
    EXPECT_EQ(host.countLines("progression03 follows an empty name"), 1);
}

TEST_F(AnalyticsTest, EndedSessionIsFollowedByANewOneAtTheNextEvent) {
    sdk.start();
    sdk.endSession();
    // No second start() is needed: the event opens session 2 itself, and its SessionStart comes
    // before it.
    sdk.designEvent("a");
    EXPECT_EQ(ids(), (std::vector<std::string>{"SessionStart", "SessionEnd", "SessionStart", "a"}));
    EXPECT_EQ(sdk.events().back().session, 2);
}

TEST_F(AnalyticsTest, ReportCountsIdentifiersAndTheLevelFunnelFromTheLog) {
    sdk.start();
    for (int level : {1, 1, 2})
        sdk.progressionEvent(ProgressionStatus::Start, "GamePlay", "Level", "", level);
    sdk.progressionEvent(ProgressionStatus::Fail, "GamePlay", "Level", "", 1);
    sdk.progressionEvent(ProgressionStatus::Complete, "GamePlay", "Level", "", 1);
    sdk.designEvent("LevelComplete:Levels:1");
    sdk.endSession();
    // The temporary stream is closed at the end of this statement, so the broken line is on disk
    // before the report reads the file.
    std::ofstream(logPath, std::ios::app) << "not json\n";

    const std::string report = buildAnalyticsReport(logPath.string());
    // The eight are SessionStart, three starts, one fail, one complete, the design event and
    // SessionEnd. The broken line is counted apart from them.
    EXPECT_NE(report.find("8 events in 1 session, 1 unreadable line skipped"), std::string::npos) << report;
    EXPECT_NE(report.find("      3  progression    Start:GamePlay:Level\n"), std::string::npos) << report;
    EXPECT_NE(report.find("      1  design         LevelComplete:Levels:1\n"), std::string::npos) << report;
    // The level is taken from the score: the scores 1, 1 and 2 give level 1 two starts and level 2
    // one.
    EXPECT_NE(report.find("  level   starts  completes  fails\n"
                          "      1        2          1      1\n"
                          "      2        1          0      0\n"),
              std::string::npos)
        << report;
}

TEST_F(AnalyticsTest, ReportSaysWhenThereIsNoLogOrNoLevel) {
    EXPECT_EQ(buildAnalyticsReport(logPath.string()), "No analytics event log at " + logPath.string() + "\n");
    // The start alone writes a log holding a SessionStart, which moves the report from "no log" to
    // "no level played".
    sdk.start();
    EXPECT_NE(buildAnalyticsReport(logPath.string()).find("no level played"), std::string::npos);
}

TEST(AnalyticsMemoryTest, WithoutALogPathEventsStayInMemory) {
    ManualSdkHost host;
    AnalyticsSdk sdk(host);
    sdk.start();
    sdk.designEvent("a");
    // The two are SessionStart and "a".
    EXPECT_EQ(sdk.events().size(), 2u);
    EXPECT_EQ(host.countLines("cannot write"), 0);
}

}  // namespace
}  // namespace rr::sdk
