/*
 * Gives the simulator its screenshot command in one of two forms, chosen by RR_HAS_WINDOW when
 * building. Both read the line through readRequest, so a malformed line gets the same error in
 * either build. The windowed form then opens an offscreen view, reads the engine's picture, draws
 * it and saves it; the other answers a well-formed line with an error. The view is shared by the
 * command and a module that runs each frame, so what it learned between pictures reaches the next
 * picture.
 */
#include "app/SimScreenshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>

#include "app/DrawSettings.h"
#include "platform/engine/Engine.h"
#include "platform/sim/Simulator.h"

namespace rr::app {

namespace {

constexpr int kWidth = 1280, kHeight = 720, kLargest = 4096;

// A side of the picture in whole pixels, 1 to kLargest; 0 when the word is not one.
int pictureSide(const std::string& word) {
    // The whole word must be the number: "12px" stops at the p and gives 0, as do an empty word, a
    // number too large for an int, and "4097". Since 0 is never a valid side, it can stand for
    // failure.
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < 1 || value > kLargest) return 0;
    return value;
}

// The file and size a screenshot line asks for; an error text when it asks for something else.
std::string readRequest(const sim::Command& cmd, std::filesystem::path& file, int& width, int& height) {
    if (cmd.argc() != 1 && cmd.argc() != 3) return "screenshot takes FILE, or FILE WIDTH HEIGHT";
    file = cmd.arg(0);
    width = kWidth;
    height = kHeight;
    if (cmd.argc() == 3) {
        width = pictureSide(cmd.arg(1));
        height = pictureSide(cmd.arg(2));
        if (!width || !height)
            return fmt::format("screenshot: WIDTH and HEIGHT are whole pixels from 1 to {}, not \"{}\" and \"{}\"",
                               kLargest, cmd.arg(1), cmd.arg(2));
    }
    return {};
}

}  // namespace

#ifdef RR_HAS_WINDOW

namespace {

// Reads what is shown after every frame, so the view knows which camera was enabled last.
class CameraWatch : public EngineModule {
public:
    explicit CameraWatch(std::shared_ptr<window::OffscreenView> view) : view_(std::move(view)) {}
    // The result is dropped: the call is made for what the view remembers from it. The default
    // size is used here even when a picture asks for another, as the command reads again at its
    // own size.
    void frame() override { view_->read(kWidth, kHeight); }

private:
    std::shared_ptr<window::OffscreenView> view_;
};

}  // namespace

void addScreenshotCommand(sim::Simulator& simulator, const sim::ParsedScript& run,
                          const std::filesystem::path& contentDir, PreferenceStore& prefs) {
    const bool takesPictures = std::any_of(run.commands.begin(), run.commands.end(),
                                           [](const sim::Command& c) { return c.name() == "screenshot"; });
    // A run without a screenshot line gets neither view nor module, so it needs no drawing set up;
    // the missing word cannot be met in that run.
    if (!takesPictures) return;
    Engine& engine = simulator.engine();
    auto view = std::make_shared<window::OffscreenView>(engine, drawSettings(contentDir, prefs));
    engine.addModule(std::make_unique<CameraWatch>(view));
    // The handler holds a share of the view, as the module does, so the view lives as long as
    // either of them.
    simulator.addCommand("screenshot", [view](sim::Simulator&, const sim::Command& cmd) -> std::string {
        std::filesystem::path file;
        int width = 0, height = 0;
        if (std::string error = readRequest(cmd, file, width, height); !error.empty()) return error;
        // What the view throws while opening, drawing or saving becomes the command's error text,
        // and the "wrote" line is printed only after save() has returned.
        try {
            view->open(width, height);
            view->draw(view->read(width, height));
            view->save(file);
        } catch (const std::exception& e) {
            return fmt::format("screenshot: {}", e.what());
        }
        std::cout << fmt::format("wrote {} ({} x {}, {} draw calls)\n", file.string(), width, height,
                                 view->lastDrawCalls());
        return {};
    });
}

#else

void addScreenshotCommand(sim::Simulator& simulator, const sim::ParsedScript&, const std::filesystem::path&,
                          PreferenceStore&) {
    simulator.addCommand("screenshot", [](sim::Simulator&, const sim::Command& cmd) -> std::string {
        std::filesystem::path file;
        int width = 0, height = 0;
        if (std::string error = readRequest(cmd, file, width, height); !error.empty()) return error;
        return "screenshot needs the windowed build (SDL2, libepoxy and stb were missing when it was configured)";
    });
}

#endif

}  // namespace rr::app
