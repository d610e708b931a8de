#include "engine/animation/AnimationClip.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace fr
{

AnimationClip::AnimationClip(std::string name, float length, bool isLoop)
    : m_name(std::move(name)), m_length(std::max(length, 0.0f)), m_isLoop(isLoop)
{
}

AnimationClip& AnimationClip::AddTrack(std::string path, EnProperty property, std::vector<Key> keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    m_tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddActiveTrack(std::string path, std::vector<std::pair<float, bool>> keys)
{
    std::vector<Key> converted;
    converted.reserve(keys.size());
    for (const auto& [time, isActive] : keys)
    {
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

void AnimationClip::Apply(const Track& track, SceneObject& target, float time)
{
    const Vec3 value = Evaluate(track, time);
    Node& node = target.GetNode();
    switch (track.property)
    {
    case EnProperty::LocalPosition:
        node.SetLocalPosition(value);
        break;
    case EnProperty::LocalEulerAngles:
        node.SetLocalEulerAngles(value);
        break;
    case EnProperty::LocalScale:
        node.SetLocalScale(value);
        break;
    case EnProperty::Active:
        if (const bool isActive = value.x > 0.5f; target.IsActiveSelf() != isActive)
        {
            target.SetActive(isActive);
        }
        break;
    }
}

} // namespace fr
