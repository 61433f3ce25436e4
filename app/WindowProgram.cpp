/*
 * Swaps the running process for the windowed program, and finds out whether scripts hold a line
 * that needs drawing.
 */
#include "app/WindowProgram.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/sim/Script.h"

namespace rr::app {

bool handOverToWindowProgram(char** argv) {
#ifdef RR_WINDOW_PROGRAM
    std::error_code error;
    // The windowed program is looked for beside the running executable, whatever the working
    // folder is.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path windowed = self.parent_path() / "rescuerig-window";
    if (!error) {
        // execv() discards this process's memory, and output still in the buffer with it. It
        // returns only when it fails, so the lines after it are the error path.
        std::cout.flush();
        execv(windowed.c_str(), argv);
    }
    std::cerr << "error: cannot start the windowed program " << windowed.string() << ": " << std::strerror(errno)
              << "\n";
    return false;
#else
    (void)argv;
    return true;
#endif
}

bool scriptsTakePictures(const std::vector<std::string>& scripts) {
    // Stops at the first script with a screenshot line.
    return std::any_of(scripts.begin(), scripts.end(), [](const std::string& script) {
        std::ifstream in(script);
        std::stringstream text;
        text << in.rdbuf();
        const sim::ParsedScript parsed = sim::parseScript(script, text.str());
        return std::any_of(parsed.commands.begin(), parsed.commands.end(),
                           [](const sim::Command& c) { return c.name() == "screenshot"; });
    });
}

}  // namespace rr::app
