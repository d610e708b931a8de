#pragma once

struct SDL_Window;

namespace fr
{

// Whether a window manager looks after the window. Without one (a bare X server, as under Xvfb)
// nobody acts on a fullscreen request and the window must be moved and sized by hand. Any other
// platform than X11 counts as managed.
bool IsWindowManaged(SDL_Window* window);

} // namespace fr
