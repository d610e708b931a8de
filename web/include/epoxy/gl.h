// The web build's stand-in for the desktop's GL loader: a WebGL 2 context is OpenGL ES 3.0, whose
// entry points Emscripten links directly.
#pragma once

#include <GLES3/gl3.h>

// Desktop-only; the renderer calls it only on a desktop context, never in a browser.
#define glClearDepth(depth) glClearDepthf(static_cast<GLfloat>(depth))
