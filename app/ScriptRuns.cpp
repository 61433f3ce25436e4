/*
 * Cuts a parsed script into runs at its restart lines and plays a run, turning its outcome into
 * counts of passed and failed. A run in a child process sends its two counts back through a pipe,
 * and missing counts stand for a failure. A run in this process has no parent to report for it, so
 * the crash text, the spare stack and the signal handlers are made ready before play starts and
 * the old ones put back after it.
 */
#include "app/ScriptRuns.h"

#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <iostream>

namespace rr::app {

namespace {

std::string abnormalEnd(const std::string& name) {
    return fmt::format("{}: the script's run ended abnormally\n", name);
}

// Plays, counting an exception as one failure.
sim::Totals playCatching(const std::function<sim::Totals()>& play, const std::string& name) {
    try {
        return play();
    } catch (const std::exception& e) {
        std::cout << fmt::format("{}: {}\n", name, e.what());
        return {0, 1};
    }
}

// What a crash of the run in this process prints, made before the run starts: a signal
// handler may only write() what is ready.
std::array<char, 4096> crashReport;
size_t crashReportSize = 0;
// The handler runs here, so a run that overflows its stack is still reported.
std::array<char, 64 * 1024> crashStack;
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// write() may take only part of the text, so the loop goes on from where it stopped. _exit()
// leaves without destructors or a flush of std::cout, which a signal handler may not run.
void reportCrash(int) {
    const char* text = crashReport.data();
    size_t left = crashReportSize;
    while (left > 0) {
        const ssize_t written = write(STDOUT_FILENO, text, left);
        if (written <= 0) break;
        text += written;
        left -= static_cast<size_t>(written);
    }
    _exit(1);
}

using SignalActions = std::array<struct sigaction, kFatalSignals.size()>;

SignalActions reportCrashOnFatalSignals() {
    struct sigaction action = {};
    action.sa_handler = reportCrash;
    // SA_RESETHAND puts the default action back on entry, so a second signal of the same kind
    // inside the handler ends the process instead of entering it again.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    SignalActions previous{};
    for (size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &action, &previous[i]);
    return previous;
}

void restoreSignalActions(const SignalActions& previous) {
    for (size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &previous[i], nullptr);
}

}  // namespace

std::vector<sim::ParsedScript> splitAtRestarts(const sim::ParsedScript& script) {
    // There is at least one run, even for an empty script, so callers may use back(). The commands
    // a, restart, b give {a} and {b}; a restart on the last line gives an empty last run.
    std::vector<sim::ParsedScript> runs(1);
    runs.front().errors = script.errors;
    for (const sim::Command& cmd : script.commands) {
        if (cmd.name() != "restart") {
            runs.back().commands.push_back(cmd);
            continue;
        }
        runs.emplace_back();
        if (cmd.argc() != 0) runs.back().errors.push_back(fmt::format("{}:{}: restart takes nothing after it", cmd.file, cmd.line));
    }
    return runs;
}

sim::Totals playInChildProcess(const std::function<sim::Totals()>& play, const std::string& name) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::cout << fmt::format("{}: cannot start a process for the run\n", name);
        return {0, 1};
    }
    // The child gets a copy of the output buffer; text still in it would be printed by both
    // processes.
    std::cout.flush();
    const pid_t pid = fork();
    // The child leaves only through _exit(), so it never returns into the caller's code or
    // destroys the objects it copied from the parent.
    if (pid == 0) {
        close(pipeFds[0]);
        const sim::Totals t = playCatching(play, name);
        std::cout.flush();
        const int counts[2] = {t.passed, t.failed};
        if (write(pipeFds[1], counts, sizeof counts) != sizeof counts) _exit(3);
        _exit(0);
    }
    // While the parent held its own writing end open, read() would wait forever for a child that
    // died without writing.
    close(pipeFds[1]);
    int counts[2] = {0, 0};
    const bool got = pid > 0 && read(pipeFds[0], counts, sizeof counts) == sizeof counts;
    close(pipeFds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    // The arrival of the counts decides, not the exit status. A failed fork comes here too, with
    // pid -1, and gives 0 passed and 1 failed.
    if (!got) {
        std::cout << abnormalEnd(name);
        counts[1] += 1;
    }
    return {counts[0], counts[1]};
}

sim::Totals playInThisProcess(const std::function<sim::Totals()>& play, const std::string& name,
                              const sim::Totals& before) {
    // After 10 passed and 0 failed, a crash prints "10 passed, 1 failed"; checks this run had
    // already passed are not in it.
    sim::Totals crashed = before;
    crashed.failed += 1;
    const std::string report = abnormalEnd(name) + summaryLine(crashed);
    crashReportSize = std::min(report.size(), crashReport.size());
    std::copy_n(report.begin(), crashReportSize, crashReport.begin());
    stack_t stack = {};
    stack.ss_sp = crashStack.data();
    stack.ss_size = crashStack.size();
    stack_t previousStack = {};
    // The spare stack must be in place before the handlers that use it, and is taken away after
    // them.
    sigaltstack(&stack, &previousStack);
    const SignalActions previousActions = reportCrashOnFatalSignals();

    const sim::Totals totals = playCatching(play, name);

    restoreSignalActions(previousActions);
    sigaltstack(&previousStack, nullptr);
    return totals;
}

void addTotals(sim::Totals& into, const sim::Totals& more) {
    into.passed += more.passed;
    into.failed += more.failed;
}

std::string summaryLine(const sim::Totals& totals) {
    return fmt::format("{} passed, {} failed\n", totals.passed, totals.failed);
}

}  // namespace rr::app
