/*
 * Runs the game in one of two ways and turns the outcome into an exit code. With a screenshot file
 * named, it plays a fixed number of frames off screen, then draws and saves the final scene;
 * otherwise it steps a window session until that ends. Standard exceptions from either way end
 * here as an error line and code 1.
 */
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/engine/Engine.h"
#include "platform/render/RenderScene.h"
#include "platform/window/FpsCounter.h"
#include "platform/window/FrameClock.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/SdlOffscreen.h"
#include "platform/window/SdlInput.h"
#include "platform/window/ScriptedInput.h"

namespace rr::window {

namespace {

int playScreenshot(Engine& engine, const WindowOptions& o) {
    InputBindings bindings;
    std::vector<ScriptedEvent> events;
    if (!loadInputFiles(o, bindings, events)) return 1;
    OffscreenView view(engine, {o.materials, o.gles, o.shadowsWanted});
    view.open(o.width, o.height);
    if (!engine.loadSceneNow(o.firstScene)) return 1;
    SdlInput input(engine, std::move(bindings));
    ScriptedInput hands(std::move(events), o.taps, o.width, o.height);
    // Fixed frames from the first one, so a picture of a moment is the same on every machine.
    const long frames = std::lround(o.screenshotAt / FrameClock::kFrame);
    // Still as default-made when frame 0 plays its input.
    render::RenderScene shown;
    for (long i = 0; i < frames && !engine.hasQuit(); ++i) {
        // The bot decides from the scene of the frame before, and its events must be queued before
        // play handles this frame.
        if (o.autoplay) hands.add(o.autoplay(i, shown));
        hands.play(i, input.player(), shown);
        // Goes after the hands have moved and before the engine's frame, so that frame gets this
        // frame's axes.
        input.publishAxes();
        engine.frame(FrameClock::kFrame);
        shown = view.read(o.width, o.height);
        shown.focused = input.focusedObject(shown);
    }
    // Read once more outside the loop, so a run of zero frames has a scene to draw too.
    render::RenderScene last = view.read(o.width, o.height);
    last.focused = input.focusedObject(last);
    last.pressed = input.pressedObjects();
    last.consentFocus = input.consentFocus(last);
    // A picture plays in fixed frames: its counter reads the frame rate they stand for.
    if (o.showFps) {
        FpsCounter fps;
        for (long i = 0; i < frames; ++i) fps.frame(FrameClock::kFrame);
        last.overlayText = fps.text();
    }
    view.draw(last);
    view.save(o.screenshot);
    std::cout << "wrote " << o.screenshot.string() << " at " << o.screenshotAt << " s (" << view.glVersion() << ", "
              << view.lastDrawCalls() << " draw calls)\n";
    return 0;
}

int playWindow(Engine& engine, const WindowOptions& o) {
    WindowSession session(engine, o);
    // Waiting with a null event leaves what arrives in the queue for the next step to handle.
    while (session.step())
        // In the background the game waits for the window, not the clock.
        if (session.inBackground()) SDL_WaitEventTimeout(nullptr, 100);
    return 0;
}

}  // namespace

std::string parseTap(const std::string& text, ScriptedTap& tap) {
    // Catches text after the number: "640,240,15" fills three fields and passes, "640,240,15s"
    // fills four and is refused.
    char rest = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%lf%c", &tap.x, &tap.y, &tap.at, &rest) != 3 || tap.at < 0)
        return "a tap is X,Y,SECONDS (as in 640,240,15), not \"" + text + "\"";
    return {};
}

int runGame(Engine& engine, const WindowOptions& options) {
    try {
        return options.screenshot.empty() ? playWindow(engine, options) : playScreenshot(engine, options);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace rr::window
