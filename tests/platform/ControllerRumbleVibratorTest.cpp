/*
 * Drives the rumble vibrator against a virtual game controller made inside SDL, so no hardware is
 * needed. The controller's rumble callback appends each pair of motor strengths to a shared list,
 * which the test clears after attaching and reads after a pulse.
 */
#include "platform/ControllerRumbleVibrator.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace fr
{
namespace
{

std::vector<std::pair<Uint16, Uint16>> g_rumbles;

// A controller made inside SDL that records what its motors are told.
int AttachVirtualController()
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.Rumble = [](void*, Uint16 low, Uint16 high)
    {
        g_rumbles.emplace_back(low, high);
        return 0;
    };
    return SDL_JoystickAttachVirtualEx(&desc);
}

TEST(ControllerRumbleVibrator, WithoutAControllerAPulseDoesNothing)
{
    ControllerRumbleVibrator vibrator;
    vibrator.Vibrate(30);
    EXPECT_FALSE(vibrator.HasController());
}

TEST(ControllerRumbleVibrator, PulsesAnAttachedControllersMotors)
{
    ControllerRumbleVibrator vibrator;
    const int device = AttachVirtualController();
    ASSERT_GE(device, 0) << SDL_GetError();
    // The list outlives a single test, so it is emptied here to make front() below the first
    // command of this pulse.
    g_rumbles.clear();
    vibrator.Vibrate(30);
    EXPECT_TRUE(vibrator.HasController());
    ASSERT_FALSE(g_rumbles.empty());
    EXPECT_GT(g_rumbles.front().first, 0);
    EXPECT_GT(g_rumbles.front().second, 0);

    // A pulled controller is let go; the next pulse finds none.
    SDL_JoystickDetachVirtual(device);
    // Gives SDL a chance to process the detach before the next pulse looks for its controller.
    SDL_PumpEvents();
    vibrator.Vibrate(30);
    EXPECT_FALSE(vibrator.HasController());
}

} // namespace
} // namespace fr
