#pragma once
// SDL and the GL context the game draws with: a window, shown or hidden, with an OpenGL 3.3 core
// (or OpenGL ES 3.0) context, and the look of the content. For the window's own files only: the
// app reaches them through GameWindow.h and SdlOffscreen.h.

#include <SDL.h>

#include "platform/render/MaterialTable.h"
#include "platform/window/GameWindow.h"

namespace rr {
class Engine;
}

namespace rr::window {

// SDL and the GL context, released in the right order whatever happens.
struct Display {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();
};

// Opens a window of the options' size with its context made current; throws std::runtime_error
// with SDL's reason when it cannot.
void openDisplay(Display& d, const WindowOptions& o, bool shown);

// The materials file's table; its errors go to the engine's log.
render::MaterialTable loadMaterials(Engine& engine, const std::filesystem::path& file);

}  // namespace rr::window
