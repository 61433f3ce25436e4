#pragma once
// The OpenGL functions the renderer and the window draw with: through libepoxy on the desktop,
// which finds them in the driver at run time, and from the browser's WebGL 2 (OpenGL ES 3.0) in
// the web build, so the same drawing code serves both.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
