/*
 * Works out a path along a piece as sideways offsets from its centre line. LateralOffsets first
 * collects a sparse map from distance to offset out of the coins, then lets barriers overwrite
 * stretches of it. OfPiece walks the centre line in fixed steps and moves each point across by the
 * offset blended at that distance.
 */
#include "content/course/RacingLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace fr
{
namespace
{

// Across from the centre line by distance along a piece: its coins' offsets, blended between.
class LateralOffsets
{
public:
    // Needs at least one sample, as the last one gives the length. Barriers come after coins, so a
    // gap's offset wins over coins beside the barrier.
    explicit LateralOffsets(const TrackPieceShape& shape)
    {
        const float length = shape.samples.back().distance;
        // By distance in half units; the line starts and ends on the centre, where pieces meet.
        m_Offsets = {{0, 0.0f}, {Key(length), 0.0f}};
        for (const TrackCoinSpot& coin : shape.coins)
        {
            const float distance = DistanceOf(shape, coin.position);
            const TrackSample s = SampleAt(shape.samples, distance);
            const float lateral = glm::dot(coin.position - s.position, s.right);
            const auto found = m_Offsets.find(Key(distance));
            // Offsets grow to the right, so the smaller one is the leftmost: coins at -3 and 3
            // under one key leave -3.
            m_Offsets[Key(distance)] = found == m_Offsets.end() ? lateral : std::min(found->second, lateral);
        }
        // The goal's blocks are its gate and its end, not obstacles to steer round.
        if (shape.kind != EnCourseParts::Goal)
        {
            for (const TrackBlock& barrier : shape.barriers)
            {
                HoldGap(shape, barrier);
            }
        }
    }

    float At(float distance) const
    {
        const int key = Key(distance);
        const auto next = m_Offsets.lower_bound(key);
        if (next == m_Offsets.begin())
        {
            return next->second;
        }
        if (next == m_Offsets.end())
        {
            return std::prev(next)->second;
        }
        // next is the first key not below the one asked for, so the two keys differ and the
        // division is never by zero. With 0 at key 0 and 3 at key 20, distance 5 gives key 10, t
        // 0.5 and offset 1.5.
        const auto previous = std::prev(next);
        const float t =
            static_cast<float>(key - previous->first) / static_cast<float>(next->first - previous->first);
        return Lerp(previous->second, next->second, t);
    }

private:
    static int Key(float distance) { return static_cast<int>(distance * 2.0f); }

    static float DistanceOf(const TrackPieceShape& shape, Vec3 point)
    {
        float best = std::numeric_limits<float>::max();
        float distance = 0.0f;
        // Tries the centre line every half unit, the same spacing as the map's keys; on a tie the
        // earlier distance stays.
        for (float d = 0.0f; d <= shape.samples.back().distance; d += 0.5f)
        {
            const float gap = Length(SampleAt(shape.samples, d).position - point);
            if (gap < best)
            {
                best = gap;
                distance = d;
            }
        }
        return distance;
    }

    // A barrier closing part of the road: the line runs down the middle of the wider way past it
    // from a little before it until just after, so that a wide car clears it.
    void HoldGap(const TrackPieceShape& shape, const TrackBlock& barrier)
    {
        const float distance = DistanceOf(shape, barrier.centre);
        const TrackSample s = SampleAt(shape.samples, distance);
        const float centre = glm::dot(barrier.centre - s.position, s.right);
        // Half the barrier's extent across the road, and below it along the road, whichever way
        // the block is turned.
        const float across = std::abs(barrier.halfSize.x * glm::dot(barrier.right, s.right)) +
                             std::abs(barrier.halfSize.z * glm::dot(barrier.forward, s.right));
        const float depth = std::abs(barrier.halfSize.z * glm::dot(barrier.forward, s.forward)) +
                            std::abs(barrier.halfSize.x * glm::dot(barrier.right, s.forward));
        const float leftRoom = (centre - across) + s.leftWidth;
        const float rightRoom = s.rightWidth - (centre + across);
        // With widths of 7, a barrier centred at 2 and reaching 3 each way leaves 6 on the left
        // and 2 on the right. The target is (-7 + 2 - 3) / 2 = -4, midway between -7 and -1. Equal
        // room goes right.
        const float target = leftRoom > rightRoom ? (-s.leftWidth + centre - across) * 0.5f
                                                  : (centre + across + s.rightWidth) * 0.5f;
        const int from = Key(std::max(distance - depth - c_GapLead, 0.0f));
        const int to = Key(std::min(distance + depth + c_GapTrail, shape.samples.back().distance));
        // Clears the offsets inside the stretch, so that blending between its two equal ends holds
        // the line straight.
        for (auto it = m_Offsets.lower_bound(from); it != m_Offsets.end() && it->first <= to;)
        {
            it = m_Offsets.erase(it);
        }
        m_Offsets[from] = target;
        m_Offsets[to] = target;
    }

    static constexpr float c_GapLead = 5.0f;
    static constexpr float c_GapTrail = 2.0f;

    std::map<int, float> m_Offsets;
};

constexpr float c_RacingLineStep = 2.0f;

} // namespace

namespace RacingLine
{

std::vector<Vec3> OfPiece(const TrackPieceShape& shape)
{
    std::vector<Vec3> line;
    const LateralOffsets offsets(shape);
    const float length = shape.samples.back().distance;
    for (float d = 0.0f; d <= length; d += c_RacingLineStep)
    {
        line.push_back(SampleAt(shape.samples, d).Lateral(offsets.At(d)));
    }
    return line;
}

} // namespace RacingLine

} // namespace fr
