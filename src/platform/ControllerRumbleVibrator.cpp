/*
 * Turns a pulse request into rumble on a game controller. Vibrate first has Start bring up SDL's
 * controller subsystem, then drops a held controller that was unplugged, looks for another if none
 * is held, and rumbles what it has. The open controller is kept between pulses, so the search is
 * repeated only while none is held.
 */
#include "platform/ControllerRumbleVibrator.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/window/SdlLibrary.h"

#include <SDL.h>

namespace fr
{
namespace
{

// Both motors at three quarters: a short, clearly felt knock, like a phone's pulse.
constexpr Uint16 RumbleStrength = 0xC000;

} // namespace

struct ControllerRumbleVibrator::Controller
{
    SDL_GameController* handle = nullptr;

    ~Controller() { SDL_GameControllerClose(handle); }
};

// Defined here, as the destructor is, because unique_ptr needs the complete Controller type to
// delete it.
ControllerRumbleVibrator::ControllerRumbleVibrator() = default;

ControllerRumbleVibrator::~ControllerRumbleVibrator()
{
    // The controller must be closed while its subsystem still runs, so this goes before the quit.
    m_controller.reset();
    // Only Ready stands for a successful SDL_InitSubSystem, which the quit balances.
    if (m_state == EnState::Ready)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool ControllerRumbleVibrator::Start()
{
    // Either outcome is final: a failed start is not tried again, so the log line below appears
    // once and not at each pulse.
    if (m_state == EnState::NotStarted)
    {
        std::string problem;
        if (const Result<void> opened = SdlLibrary::Open(); !opened)
        {
            m_state = EnState::Unavailable;
            problem = opened.GetError();
        }
        else if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        {
            m_state = EnState::Unavailable;
            problem = SDL_GetError();
        }
        else
        {
            m_state = EnState::Ready;
        }
        if (m_state == EnState::Unavailable)
        {
            Log::Info(Format("Game controllers are not available ({0}); vibration does nothing", problem));
        }
    }
    return m_state == EnState::Ready;
}

void ControllerRumbleVibrator::Vibrate(int milliseconds)
{
    // Refusing negative lengths also protects the cast to Uint32 below, where -1 would become
    // 4294967295 milliseconds.
    if (milliseconds <= 0 || !Start())
    {
        return;
    }
    if (m_controller != nullptr && !SDL_GameControllerGetAttached(m_controller->handle))
    {
        m_controller.reset();
    }
    if (m_controller == nullptr)
    {
        for (int index = 0; index < SDL_NumJoysticks() && m_controller == nullptr; ++index)
        {
            if (!SDL_IsGameController(index))
            {
                continue;
            }
            if (SDL_GameController* handle = SDL_GameControllerOpen(index); handle != nullptr)
            {
                // Rumble can be asked about only on an opened controller, so one without it is
                // opened and closed again. If index 0 is no game controller, 1 has no rumble and 2
                // has it, 2 is kept.
                if (SDL_GameControllerHasRumble(handle))
                {
                    m_controller = std::make_unique<Controller>();
                    m_controller->handle = handle;
                }
                else
                {
                    SDL_GameControllerClose(handle);
                }
            }
        }
    }
    if (m_controller != nullptr)
    {
        SDL_GameControllerRumble(m_controller->handle, RumbleStrength, RumbleStrength,
                                 static_cast<Uint32>(milliseconds));
    }
}

bool ControllerRumbleVibrator::HasController() const
{
    return m_controller != nullptr;
}

} // namespace fr
