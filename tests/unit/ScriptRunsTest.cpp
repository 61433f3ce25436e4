#include "app/ScriptRuns.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/unit/TempFolder.h"

namespace rr::app {
namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sends this process's standard output to `file`, for a death test's child to leave its words.
void printInto(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) std::abort();
    close(fd);
}

// Runs out of any stack long before the limit; the volatile array keeps each frame and call real.
int recurseDeeply(int depth, int limit) {
    if (depth >= limit) return 0;
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return recurseDeeply(depth + 1, limit) + frame[0];
}

struct CrashCase {
    const char* name;
    sim::Totals (*crash)();
};

void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayInThisProcessCrashTest : public ::testing::TestWithParam<CrashCase> {};

// A crash of the run played in the simulator's own process reads as a crashed child's did: the
// script's abnormal end, the summary with the scripts before it and one failure more, exit 1.
TEST_P(PlayInThisProcessCrashTest, IsReportedAsTheRunsAbnormalEnd) {
    const test::TempFolder folder("script-runs");
    const std::filesystem::path output = folder.path() / "out.txt";
    EXPECT_EXIT(
        {
            printInto(output);
            playInThisProcess(GetParam().crash, "last.sim", {3, 1});
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(readText(output), "last.sim: the script's run ended abnormally\n3 passed, 2 failed\n");
}

INSTANTIATE_TEST_SUITE_P(
    ScriptRuns, PlayInThisProcessCrashTest,
    ::testing::Values(CrashCase{"BadAccess", [] { raise(SIGSEGV); return sim::Totals{}; }},
                      CrashCase{"Abort", [] { std::abort(); return sim::Totals{}; }},
                      CrashCase{"StackOverflow", [] { return sim::Totals{recurseDeeply(0, INT_MAX), 0}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayInThisProcessTest, CountsAnExceptionAsOneFailureAndLeavesCrashesToTheSystemAfter) {
    testing::internal::CaptureStdout();
    const sim::Totals totals =
        playInThisProcess([]() -> sim::Totals { throw std::runtime_error("no such scene"); }, "a.sim", {});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a.sim: no such scene\n");
    EXPECT_EQ(totals.passed, 0);
    EXPECT_EQ(totals.failed, 1);
    // The run is over: a crash now is not the run's, and ends the process as any crash does.
    // AddressSanitizer takes a crash for its own report and exits instead of dying by the signal.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_EXIT(raise(SIGSEGV), ::testing::KilledBySignal(SIGSEGV), "");
#endif
}

TEST(PlayInThisProcessTest, ReturnsWhatTheRunCounted) {
    const sim::Totals totals = playInThisProcess([] { return sim::Totals{4, 2}; }, "a.sim", {1, 1});
    EXPECT_EQ(totals.passed, 4);
    EXPECT_EQ(totals.failed, 2);
}

}  // namespace
}  // namespace rr::app
