/*
 * Turns sorted keyframes into values and writes them to scene objects. Adding a track stores its
 * keys along with a memo slot; playback maps the played seconds to a time within the clip, then
 * applies each track by index at that time. Both steps remember their last result, so several
 * objects playing the clip in step share one evaluation.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace fr
{

AnimationClip::AnimationClip(std::string name, float length, bool isLoop)
    : m_name(std::move(name)), m_length(std::max(length, 0.0f)), m_isLoop(isLoop)
{
}

AnimationClip& AnimationClip::AddTrack(std::string path, EnProperty property, std::vector<Key> keys)
{
    // Evaluate's binary search needs ascending times. The stable sort keeps keys of equal time in
    // the order given, which decides the value on either side of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    m_tracks.push_back({std::move(path), property, std::move(keys)});
    // Keeps m_memos parallel to m_tracks, since ApplyTrack uses one index for both.
    m_memos.emplace_back();
    return *this;
}

AnimationClip& AnimationClip::AddActiveTrack(std::string path, std::vector<std::pair<float, bool>> keys)
{
    std::vector<Key> converted;
    converted.reserve(keys.size());
    for (const auto& [time, isActive] : keys)
    {
        // The switch travels in x as 1 or 0; ApplyValue reads it back against 0.5.
        converted.push_back({time, Vec3{isActive ? 1.0f : 0.0f}});
    }
    return AddTrack(std::move(path), EnProperty::Active, std::move(converted));
}

Vec3 AnimationClip::Evaluate(const Track& track, float time)
{
    const auto& keys = track.keys;
    if (keys.empty())
    {
        return Vec3{0.0f};
    }
    if (time <= keys.front().time)
    {
        return keys.front().value;
    }
    if (time >= keys.back().time)
    {
        return keys.back().value;
    }
    // The first key strictly later than time; the range checks above guarantee that it and a
    // predecessor exist. With keys at 0, 1, 1 and 2, time 1 starts from the second key at 1.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (track.property == EnProperty::Active)
    {
        return a.value; // a switch holds until its next key
    }
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * t;
}

float AnimationClip::LocalTime(float playedSeconds) const
{
    const auto playedBits = std::bit_cast<std::uint32_t>(playedSeconds);
    if (m_timeMemo.isSet && m_timeMemo.playedBits == playedBits)
    {
        return m_timeMemo.local;
    }
    // With length 2, 5 played seconds give 1 when looping and 2 otherwise. A zero length skips
    // fmod, which would return NaN.
    const float local =
        m_isLoop && m_length > 0.0f ? std::fmod(playedSeconds, m_length) : std::min(playedSeconds, m_length);
    m_timeMemo = {true, playedBits, local};
    return local;
}

void AnimationClip::ApplyTrack(std::size_t index, SceneObject& target, float time) const
{
    const Track& track = m_tracks[index];
    Memo& memo = m_memos[index];
    // Compared bit for bit, so that the shared value is exactly the one this time would give.
    const auto timeBits = std::bit_cast<std::uint32_t>(time);
    if (!memo.isSet || memo.timeBits != timeBits)
    {
        memo.isSet = true;
        memo.timeBits = timeBits;
        memo.value = Evaluate(track, time);
        memo.rotation =
            track.property == EnProperty::LocalEulerAngles ? EulerToQuat(memo.value) : QuatIdentity;
    }
    ApplyValue(track, target, memo.value, memo.rotation);
}

void AnimationClip::ApplyValue(const Track& track, SceneObject& target, Vec3 value, const Quat& rotation)
{
    Node& node = target.GetNode();
    switch (track.property)
    {
    case EnProperty::LocalPosition:
        node.SetLocalPosition(value);
        break;
    case EnProperty::LocalEulerAngles:
        node.SetLocalRotation(rotation);
        break;
    case EnProperty::LocalScale:
        node.SetLocalScale(value);
        break;
    case EnProperty::Active:
        // Calls SetActive only on a change, not on every applied frame.
        if (const bool isActive = value.x > 0.5f; target.IsActiveSelf() != isActive)
        {
            target.SetActive(isActive);
        }
        break;
    }
}

} // namespace fr
