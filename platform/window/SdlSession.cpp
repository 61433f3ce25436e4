/*
 * Runs the game live in a window, one step at a time: handle the waiting events, play the fixed
 * frames that the elapsed time owes, then draw the latest scene. The scene in `shown` ties these
 * together, as input is matched against it and drawing starts from it. Focus and visibility come
 * in through an event watch, not the polling loop, and together decide whether the clock, engine
 * and sound run or pause. A false from step means that the game is over.
 */
#include <SDL.h>

#include <optional>
#include <stdexcept>

#include "platform/audio/SdlAudio.h"
#include "platform/engine/Engine.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/window/FpsCounter.h"
#include "platform/window/FrameClock.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlDisplay.h"
#include "platform/window/SdlInput.h"
#include "platform/window/ScriptedInput.h"

namespace rr::window {

namespace {

// What the window draws with, made once the GL context is current.
struct Drawing {
    // Declared before the reader, which is built from it.
    render::MaterialTable materials;
    render::SceneReader reader{materials};
    render::GlRenderer renderer;
    Drawing(render::MaterialTable table, bool gles)
        : materials(std::move(table)),
          renderer(gles ? render::GlslDialect::Es300 : render::GlslDialect::Core330, render::GlFont::defaultFile()) {}
};

// A live window takes just the bindings and drops the input file's events, though errors in either
// file still stop the start.
InputBindings loadBindings(const WindowOptions& o) {
    InputBindings bindings;
    std::vector<ScriptedEvent> events;
    if (!loadInputFiles(o, bindings, events)) throw std::runtime_error("the controls are refused");
    return bindings;
}

// Mouse movement and stick motion do not count as a first touch; a press does.
bool isFirstTouch(const SDL_Event& e) {
    return e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN ||
           e.type == SDL_CONTROLLERBUTTONDOWN;
}

// A shown window with its context current, before anything that draws is made.
struct OpenDisplay : Display {
    // If openDisplay throws, the Display base is already built, so its destructor still releases
    // what was opened.
    explicit OpenDisplay(const WindowOptions& o) { openDisplay(*this, o, true); }
};

}  // namespace

// Members are built in the order declared and destroyed in reverse, so the display must stay ahead
// of the drawing, input and sound: it opens before them, and its destructor ends SDL after them.
// The options are copied, but the engine is a reference and must outlive the session.
struct WindowSession::State {
    Engine& engine;
    const WindowOptions options;
    OpenDisplay display;
    Drawing drawing;
    SdlInput input;
    // The player bot's hands, when it plays (--autoplay), and the frames played so far.
    ScriptedInput botHands{{}, {}, options.width, options.height};
    long frame = 0;
    // Empty until the first press when the options ask for sound at the first input.
    std::optional<audio::SdlAudio> sound;
    FrameClock clock;
    bool focused = true, visible = true;
    bool fullscreen;
    bool showFps;
    FpsCounter fps;
    // Performance counter readings: when owed frames were last counted, and the last draw, 0
    // before the first.
    Uint64 last = 0, lastDrawn = 0;
    render::RenderScene shown;

    State(Engine& e, const WindowOptions& o)
        : engine(e),
          options(o),
          display(o),
          drawing(loadMaterials(e, o.materials), o.gles),
          input(e, loadBindings(o)),
          fullscreen(o.fullscreen),
          showFps(o.showFps) {
        if (!o.soundAtFirstInput) sound.emplace(engine);
        // The window's comings and goings are handled as SDL hears of them, not at the next
        // frame: a hidden page gets no frames at all, and its sound would play on meanwhile.
        SDL_AddEventWatch(&State::watch, this);
        if (!engine.loadSceneNow(o.firstScene)) {
            // A constructor that throws never runs ~State, so the watch is removed by hand;
            // otherwise SDL would go on calling it with a dead pointer.
            SDL_DelEventWatch(&State::watch, this);
            throw std::runtime_error("the scene \"" + o.firstScene + "\" did not load");
        }
        // Taken after the scene has loaded, so the loading time is not owed as frames.
        last = SDL_GetPerformanceCounter();
    }
    // Runs before the members are destroyed, so window events sent while the display closes do not
    // reach a half-destroyed State.
    ~State() { SDL_DelEventWatch(&State::watch, this); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    static int SDLCALL watch(void* self, SDL_Event* e) {
        if (e->type != SDL_WINDOWEVENT) return 1;
        State& s = *static_cast<State*>(self);
        // Only a change of the combined state acts. Losing focus pauses the game; being hidden
        // after that changes nothing more, and being shown again still waits for focus.
        const bool wasForeground = s.foreground();
        switch (e->window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: s.focused = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: s.focused = true; break;
            case SDL_WINDOWEVENT_HIDDEN: s.visible = false; break;
            case SDL_WINDOWEVENT_SHOWN: s.visible = true; break;
            default: return 1;
        }
        if (s.foreground() != wasForeground) s.setForeground(s.foreground());
        return 1;
    }

    bool foreground() const { return focused && visible; }

    void setForeground(bool foreground) {
        clock.setFocused(foreground);
        engine.setApplicationPaused(!foreground);
        if (sound) sound->setPaused(!foreground);
        // Restarts the measurement, so the time spent in the background is not played as owed
        // frames.
        if (foreground) last = SDL_GetPerformanceCounter();
    }

    render::RenderScene readScene(int width, int height) {
        render::RenderScene scene = drawing.reader.read(engine, width, height);
        if (options.shadowsWanted && !options.shadowsWanted()) scene.light.shadows = false;
        return scene;
    }

    // False when the player closed the window.
    bool handleEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            if (!sound && isFirstTouch(e)) {
                sound.emplace(engine);
                // Sound made this late has missed earlier pauses, so it is given the present
                // state.
                sound->setPaused(!foreground());
            }
            if (e.type == SDL_WINDOWEVENT) continue;  // the watch has seen it
            // F11 and F3 act on the window and their presses do not reach the game. Ignoring
            // repeats keeps a held key from toggling over and over.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                fullscreen = !fullscreen;
                SDL_SetWindowFullscreen(display.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                continue;
            }
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
                showFps = !showFps;
                continue;
            }
            // Asked for each event, since a resize or F11 may have changed the size since the one
            // before.
            int w = 0, h = 0;
            SDL_GetWindowSize(display.window, &w, &h);
            input.handle(e, shown, w, h);
        }
        return true;
    }

    void playOwedFrames() {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Ticks over ticks per second give seconds: 500,000 ticks at 10 MHz are 0.05 s. If the
        // clock then owes no frame, `shown` stays as it is and is drawn again.
        const double elapsed = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
        last = now;
        const int frames = clock.framesFor(elapsed);
        int w = 0, h = 0;
        SDL_GetWindowSize(display.window, &w, &h);
        // Stops within a batch once the game quits; `frame` counts frames played, not drawn.
        for (int i = 0; i < frames && !engine.hasQuit(); ++i, ++frame) {
            if (options.autoplay) {
                botHands.add(options.autoplay(frame, shown));
                botHands.play(frame, input.player(), shown);
            }
            // Real input was handled before this batch and the bot's just now, so the axes are
            // published after both and before the engine's frame.
            input.publishAxes();
            engine.frame(FrameClock::kFrame);
            if (sound) sound->follow();
            // Read after every frame, not once a batch, so the bot's next decision sees the newest
            // scene.
            shown = readScene(w, h);
            // Focused and pressed are pointers to game objects, so they are taken anew after a
            // frame that may have changed them.
            shown.focused = input.focusedObject(shown);
            shown.pressed = input.pressedObjects();
            shown.consentFocus = input.consentFocus(shown);
        }
    }

    void draw() {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first draw has no earlier one to measure from, so the counter skips it.
        if (lastDrawn) fps.frame(static_cast<double>(now - lastDrawn) / SDL_GetPerformanceFrequency());
        lastDrawn = now;
        shown.overlayText = showFps ? fps.text() : "";
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(display.window, &w, &h);
        SDL_GL_GetDrawableSize(display.window, &pw, &ph);
        // The layout is in window points; a high-density drawable scales them up.
        if (pw != w || ph != h) {
            // Laid out again in pixels for drawing alone; `shown` stays in window points because
            // pointer positions arrive in them. A fresh read lacks the focus, pressed and overlay
            // values, so they are copied over.
            render::RenderScene drawn = readScene(pw, ph);
            drawn.focused = shown.focused;
            drawn.pressed = shown.pressed;
            drawn.consentFocus = shown.consentFocus;
            drawn.overlayText = shown.overlayText;
            drawing.renderer.draw(drawn, pw, ph);
        } else {
            drawing.renderer.draw(shown, w, h);
        }
        SDL_GL_SwapWindow(display.window);
    }
};

WindowSession::WindowSession(Engine& engine, const WindowOptions& options)
    : state_(std::make_unique<State>(engine, options)) {}

WindowSession::~WindowSession() = default;

bool WindowSession::step() {
    State& s = *state_;
    if (s.engine.hasQuit()) return false;
    // Closing the window goes through the engine's own quit.
    if (!s.handleEvents()) {
        s.engine.quit();
        s.engine.frame(0);  // the quit notifications and the store's final save
        return false;
    }
    s.playOwedFrames();
    // The game may have quit during the owed frames; then nothing more is drawn.
    if (s.engine.hasQuit()) return false;
    if (s.foreground()) s.draw();
    return true;
}

bool WindowSession::inBackground() const {
    return !state_->foreground();
}

}  // namespace rr::window
