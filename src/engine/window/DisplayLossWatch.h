#pragma once

#include <atomic>

struct SDL_Window;

namespace fr
{

// Notices the X server going away under the window. Left to itself, Xlib ends the process inside
// whichever call found the connection broken, before anything is saved or closed. Watched, that
// call returns, every later call on the display returns at once, and isLost turns true for the
// frame loop to end the run in order. isLost must outlive the window's display. Other video
// drivers are not watched.
void WatchForDisplayLoss(SDL_Window* window, std::atomic<bool>& isLost);

} // namespace fr
