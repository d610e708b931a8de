/*
 * Passes one call on to the wheels held in a fixed array, skipping empty slots. Starting may be
 * repeated while a skid lasts: smoke is emitted anew, while the sound flags the wheels keep let a
 * single wheel squeal. Stopping and deleting both silence playing wheels, but stopping leaves the
 * marks on the road.
 */
#include "game/vehicle/PlayerWheelEfxCtrl.h"

#include "game/vehicle/WheelEffects.h"

namespace fr
{

void PlayerWheelEfxCtrl::StartEffects()
{
    for (const Ref<WheelEffects>& wheel : m_WheelEffects)
    {
        if (!wheel)
        {
            continue;
        }
        wheel->EmitTyreSmoke();
        // One squeal for the whole car.
        if (!IsAnySkidSoundPlaying())
        {
            // Marks this wheel as playing, so the check blocks the later wheels in the same pass.
            wheel->PlayAudio();
        }
    }
}

void PlayerWheelEfxCtrl::StopEffects()
{
    for (const Ref<WheelEffects>& wheel : m_WheelEffects)
    {
        if (!wheel)
        {
            continue;
        }
        if (wheel->IsPlayingAudio())
        {
            wheel->StopAudio();
        }
        wheel->EndSkidTrail();
    }
}

void PlayerWheelEfxCtrl::DeleteEffects()
{
    for (const Ref<WheelEffects>& wheel : m_WheelEffects)
    {
        if (!wheel)
        {
            continue;
        }
        if (wheel->IsPlayingAudio())
        {
            wheel->StopAudio();
        }
        wheel->DeleteSkitTrail();
    }
}

bool PlayerWheelEfxCtrl::IsAnySkidSoundPlaying() const
{
    for (const Ref<WheelEffects>& wheel : m_WheelEffects)
    {
        if (wheel && wheel->IsPlayingAudio())
        {
            return true;
        }
    }
    return false;
}

// The copy constructor takes over the source's wheel references; they must be remapped or the copy
// would drive the other car's wheels.
void PlayerWheelEfxCtrl::OnCloned(const CloneMap& map)
{
    for (Ref<WheelEffects>& wheel : m_WheelEffects)
    {
        wheel = map.Remap(wheel);
    }
}

} // namespace fr
