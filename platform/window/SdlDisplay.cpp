/*
 * Brings up SDL, a window and its OpenGL context in one call, and takes them down again in a
 * destructor. openDisplay writes each handle into the caller's Display as soon as it exists, so
 * when a later step throws, the destructor still releases what was made. The materials loader
 * stands apart and uses no display.
 */
#include "platform/window/SdlDisplay.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"

namespace rr::window {

// Runs for a Display that was never or only half opened too, hence the null checks. SDL_Quit ends
// every SDL subsystem, so other holders of SDL handles must let go first.
Display::~Display() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

void openDisplay(Display& d, const WindowOptions& o, bool shown) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    // Without a display SDL falls back to a driver whose windows nobody sees: a game window there
    // would run for ever, unseen. Only a driver asked for by name is taken as meant.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (shown && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        throw std::runtime_error("there is no display to open the game's window on; take a picture with "
                                 "--screenshot FILE --at SECONDS, or play headless with `rescuerig autoplay`");
    // SDL reads these attributes when it makes the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed the drawable can have more pixels than the window's size says.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    d.window = SDL_CreateWindow("Rescue Rig", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!d.window)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context)
        throw std::runtime_error(std::string("no ") + (o.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                                 " context: " + SDL_GetError());
    SDL_GL_SetSwapInterval(1);
}

// Errors do not stop the caller: the table comes back with whatever the load put in it.
render::MaterialTable loadMaterials(Engine& engine, const std::filesystem::path& file) {
    std::vector<std::string> errors;
    render::MaterialTable table = render::MaterialTable::load(file, errors);
    for (const std::string& e : errors) engine.log().error(e);
    return table;
}

}  // namespace rr::window
