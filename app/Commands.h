#pragma once
// The subcommands of the rescuerig executable.

#include <filesystem>
#include <string>
#include <vector>

namespace rr::app {

struct SimOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // empty: a fresh temporary folder per script
    std::filesystem::path networkSettings;  // empty: the content's own settings/networks.json
    std::vector<std::string> scripts;
    bool verbose = false;
};

struct PlayOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // empty: the player's own (a fresh temporary one for a picture)
    std::filesystem::path screenshot;  // set: play headless to `at` seconds and write this PNG
    std::filesystem::path networkSettings;  // empty: the content's own settings/networks.json
    double at = 0;
    std::vector<std::string> taps;  // "X,Y,SECONDS": fingers on the way to the screenshot
    std::filesystem::path input;     // timed keys, gamepad and fingers on the way to the screenshot
    std::filesystem::path controls;  // empty: the content's own settings/controls.json
    int level = 0;  // above 0: start in this level of the gameplay scene instead of the start-up screen
    bool fullscreen = false;
    bool fps = false;
    bool gles = false;
    bool verbose = false;
    bool autoplay = false;  // the player bot plays, where a person can watch
};

int runSimulator(const SimOptions& options);
// The windowed game, or one picture of it.
int runPlay(const PlayOptions& options);
int runValidate(const std::filesystem::path& contentDir);
// Prints the report of the analytics event log kept in `dataDir`; 1 when there is none.
int runAnalyticsReport(const std::filesystem::path& dataDir);

}  // namespace rr::app
