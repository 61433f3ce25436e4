#pragma once
// The window, the GPU and sound live in a program of their own, rescuerig-window, built from the
// same sources with the window linked in. `rescuerig` links none of their libraries, so the
// headless commands (sim, autoplay, validate, replay) start without loading them; the commands
// that draw run the windowed program in its place, with the same arguments.

#include <string>
#include <vector>

namespace rr::app {

// In the headless program: runs the windowed program in place of this process. Returns true when
// this process goes on with the command: it is the windowed program, or the build has none (and
// the command says it cannot draw); false, having said why, when the windowed program was built
// but cannot be started.
bool handOverToWindowProgram(char** argv);

// Whether any of these simulator scripts holds a `screenshot` line (scripts that cannot be read
// or parsed hold none: their run reports them).
bool scriptsTakePictures(const std::vector<std::string>& scripts);

}  // namespace rr::app
