#include "app/ScriptRuns.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

namespace rr::app {

std::vector<sim::ParsedScript> splitAtRestarts(const sim::ParsedScript& script) {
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
    std::cout.flush();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        sim::Totals t;
        try {
            t = play();
        } catch (const std::exception& e) {
            std::cout << fmt::format("{}: {}\n", name, e.what());
            t.failed += 1;
        }
        std::cout.flush();
        const int counts[2] = {t.passed, t.failed};
        if (write(pipeFds[1], counts, sizeof counts) != sizeof counts) _exit(3);
        _exit(0);
    }
    close(pipeFds[1]);
    int counts[2] = {0, 0};
    const bool got = pid > 0 && read(pipeFds[0], counts, sizeof counts) == sizeof counts;
    close(pipeFds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    if (!got) {
        std::cout << fmt::format("{}: the script's run ended abnormally\n", name);
        counts[1] += 1;
    }
    return {counts[0], counts[1]};
}

void addTotals(sim::Totals& into, const sim::Totals& more) {
    into.passed += more.passed;
    into.failed += more.failed;
}

}  // namespace rr::app
