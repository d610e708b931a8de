#pragma once

#include "content/course/TrackMeshData.h"
#include "content/course/TrackSample.h"
#include "content/course/TrackStyle.h"

#include <vector>

namespace fr
{

// Sweeps a centre line into its parts: the road slab (drawn and solid), the glowing guides along
// every open edge, and the walls where the samples ask for them (drawn and solid).
namespace TrackSweep
{

void Road(const std::vector<TrackSample>& samples, const TrackStyle& style, TrackMeshData& mesh,
          TrackColliderData& collider);
void Guides(const std::vector<TrackSample>& samples, const TrackStyle& style, TrackMeshData& mesh);
void Walls(const std::vector<TrackSample>& samples, const TrackStyle& style, TrackMeshData& mesh,
           TrackColliderData& collider);

} // namespace TrackSweep

} // namespace fr
