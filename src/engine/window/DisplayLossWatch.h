#pragma once

#include <atomic>
#include <functional>

struct SDL_Window;

namespace fr
{

// What the window knows of its display going away.
struct DisplayLoss
{
    std::atomic<bool> isLost = false;
    // Runs inside the window-system call that found the display gone, right after isLost turns
    // true. The libraries under that call may not survive its return (a GL driver reading a reply
    // that never came), so a program that can end here should: write what is due and exit.
    std::function<void()> onLost;
};

// Notices the X server going away under the window. Left to itself, Xlib ends the process inside
// whichever call found the connection broken, before anything is saved or closed. Watched, the
// loss is told to loss; if onLost returns, that call returns, every later call on the display
// returns at once, and the frame loop can end the run in order. loss must outlive the window's
// display. Other video drivers are not watched.
void WatchForDisplayLoss(SDL_Window* window, DisplayLoss& loss);

} // namespace fr
