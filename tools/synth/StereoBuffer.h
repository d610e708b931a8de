/*
 * Holds two channels of samples that start equally long and silent, with the length read from
 * left.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace fr::synth
{

struct StereoBuffer
{
    std::vector<float> left;
    std::vector<float> right;

    explicit StereoBuffer(size_t size = 0) : left(size, 0.0f), right(size, 0.0f) {}
    size_t Size() const { return left.size(); }
};

} // namespace fr::synth
