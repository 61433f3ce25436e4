#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

#include "platform/audio/SdlAudio.h"
#include "platform/engine/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/window/FrameClock.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/SdlOffscreen.h"
#include "platform/window/SdlInput.h"
#include "platform/window/SdlScriptedInput.h"

namespace rr::window {

namespace {

// What the window draws with, made once the GL context is current.
struct Drawing {
    render::MaterialTable materials;
    render::SceneReader reader{materials};
    render::GlRenderer renderer;
    Drawing(render::MaterialTable table, bool gles)
        : materials(std::move(table)),
          renderer(gles ? render::GlslDialect::Es300 : render::GlslDialect::Core330, render::GlFont::defaultFile()) {}
};

render::RenderScene readScene(Drawing& drawing, Engine& engine, const WindowOptions& o, int width, int height) {
    render::RenderScene scene = drawing.reader.read(engine, width, height);
    if (o.shadowsWanted && !o.shadowsWanted()) scene.light.shadows = false;
    return scene;
}

void setAppState(Engine& engine, bool foreground) { engine.setApplicationPaused(!foreground); }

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
    render::RenderScene shown;
    for (long i = 0; i < frames && !engine.hasQuit(); ++i) {
        hands.play(i, input, shown);
        input.publishAxes();
        engine.frame(FrameClock::kFrame);
        shown = view.read(o.width, o.height);
        shown.focused = input.focusedObject(shown);
    }
    render::RenderScene last = view.read(o.width, o.height);
    last.focused = input.focusedObject(last);
    last.pressed = input.pressedObjects();
    view.draw(last);
    view.save(o.screenshot);
    std::cout << "wrote " << o.screenshot.string() << " at " << o.screenshotAt << " s (" << view.glVersion() << ", "
              << view.lastDrawCalls() << " draw calls)\n";
    return 0;
}

int playWindow(Engine& engine, const WindowOptions& o) {
    Display display;
    openDisplay(display, o, true);
    InputBindings bindings;
    std::vector<ScriptedEvent> events;
    if (!loadInputFiles(o, bindings, events)) return 1;
    Drawing drawing(loadMaterials(engine, o.materials), o.gles);
    SdlInput input(engine, std::move(bindings));
    audio::SdlAudio sound(engine);  // the window's run only: a screenshot stays silent
    FrameClock clock;
    if (!engine.loadSceneNow(o.firstScene)) return 1;
    bool fullscreen = o.fullscreen;
    Uint64 last = SDL_GetPerformanceCounter();
    render::RenderScene shown;
    while (!engine.hasQuit()) {
        SDL_Event e;
        // Without focus the game waits for the window, not the clock.
        const bool got = clock.focused() ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, 100);
        if (got) {
            if (e.type == SDL_QUIT) {
                engine.quit();
                engine.frame(0);  // the quit notifications and the store's final save
                break;
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                clock.setFocused(false);
                setAppState(engine, false);
                sound.setPaused(true);
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                clock.setFocused(true);
                setAppState(engine, true);
                sound.setPaused(false);
                last = SDL_GetPerformanceCounter();
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                fullscreen = !fullscreen;
                SDL_SetWindowFullscreen(display.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            } else {
                int w = 0, h = 0;
                SDL_GetWindowSize(display.window, &w, &h);
                input.handle(e, shown, w, h);
            }
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
        last = now;
        const int frames = clock.framesFor(elapsed);
        int w = 0, h = 0;
        SDL_GetWindowSize(display.window, &w, &h);
        for (int i = 0; i < frames && !engine.hasQuit(); ++i) {
            input.publishAxes();
            engine.frame(FrameClock::kFrame);
            sound.follow();
            shown = readScene(drawing, engine, o, w, h);
            shown.focused = input.focusedObject(shown);
            shown.pressed = input.pressedObjects();
        }
        if (!clock.focused()) continue;
        int pw = 0, ph = 0;
        SDL_GL_GetDrawableSize(display.window, &pw, &ph);
        // The layout is in window points; a high-density drawable scales them up.
        if (pw != w || ph != h) {
            render::RenderScene drawn = readScene(drawing, engine, o, pw, ph);
            drawn.focused = shown.focused;
            drawn.pressed = shown.pressed;
            drawing.renderer.draw(drawn, pw, ph);
        } else {
            drawing.renderer.draw(shown, w, h);
        }
        SDL_GL_SwapWindow(display.window);
    }
    return 0;
}

}  // namespace

std::string parseTap(const std::string& text, ScriptedTap& tap) {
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
