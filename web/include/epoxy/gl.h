// The web build's stand-in for the desktop's GL loader: a WebGL 2 context is OpenGL ES 3.0, whose
// entry points Emscripten links directly. The few desktop names the renderer uses get their ES form.
#pragma once

#include <GLES3/gl3.h>

#define glClearDepth glClearDepthf
