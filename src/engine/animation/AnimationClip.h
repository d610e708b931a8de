#pragma once

#include "engine/math/Math.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fr
{

class SceneObject;

// A short authored motion: key frames that move, turn, scale, show or hide nodes of an object tree.
// Each track names its node by a path relative to the animated object ("" is the object itself).
class AnimationClip
{
public:
    enum class EnProperty
    {
        LocalPosition,
        LocalEulerAngles, // degrees, interpolated per component so turns past 360 spin on
        LocalScale,
        Active, // shown while the value's x is above 0.5
    };
    struct Key
    {
        float time = 0.0f;
        Vec3 value{0.0f};
    };
    struct Track
    {
        std::string path;
        EnProperty property = EnProperty::LocalPosition;
        std::vector<Key> keys; // by increasing time
    };

    AnimationClip(std::string name, float length, bool isLoop);

    const std::string& GetName() const { return m_name; }
    float GetLength() const { return m_length; }
    bool IsLoop() const { return m_isLoop; }
    const std::vector<Track>& GetTracks() const { return m_tracks; }

    // Adds a track; keys are sorted by time.
    AnimationClip& AddTrack(std::string path, EnProperty property, std::vector<Key> keys);
    // Convenience for the common case of a visibility switch.
    AnimationClip& AddActiveTrack(std::string path, std::vector<std::pair<float, bool>> keys);

    // The value of a track at a time in seconds (held before the first and after the last key).
    static Vec3 Evaluate(const Track& track, float time);
    // The clip time for seconds played: wrapped for a loop, held at the end otherwise.
    float LocalTime(float playedSeconds) const;
    // Applies the track at an index to its node. Objects that play the clip in step (a course
    // full of coins spinning together) share one evaluation per time.
    void ApplyTrack(std::size_t index, SceneObject& target, float time) const;

private:
    // The value of a track last worked out, and the time it is for.
    struct Memo
    {
        bool isSet = false;
        std::uint32_t timeBits = 0;
        Vec3 value{0.0f};
        Quat rotation = QuatIdentity; // for turns, the value as a rotation
    };

    // The last played time wrapped, shared like the track values.
    struct TimeMemo
    {
        bool isSet = false;
        std::uint32_t playedBits = 0;
        float local = 0.0f;
    };

    static void ApplyValue(const Track& track, SceneObject& target, Vec3 value, const Quat& rotation);

    std::string m_name;
    float m_length;
    bool m_isLoop;
    std::vector<Track> m_tracks;
    // One per track. Clips are shared by every animator that plays them, all on the engine's thread.
    mutable std::vector<Memo> m_memos;
    mutable TimeMemo m_timeMemo;
};

} // namespace fr
