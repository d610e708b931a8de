#pragma once

#include "engine/math/Math.h"
#include "game/data/LevelEnums.h"

#include <memory>

namespace fr
{

class Material;
class RenderSettings;
class Texture;

// The course's look: the seven neon guide colours, eight fog colours, five gradient skies and the
// materials of the road, walls, goal and city. Chosen together: dark glossy roads under bright
// guides, fog a shade of its sky's horizon, a city that glows through it far below.
namespace CoursePalette
{

// A guide material: the main colour and a "_Cube" reflection tinted to match.
std::shared_ptr<Material> MakeGuideMat(EnCourceGuideMat guide);
Color4 FogColor(EnFogColor fog);
std::shared_ptr<Material> MakeSkyboxMat(EnSkyboxMat sky);

// The material every piece's guides share; the course generator recolours it per stage.
std::shared_ptr<Material> MakeSharedGuideMaterial();
std::shared_ptr<Material> MakeRoadMaterial();
std::shared_ptr<Material> MakeWallMaterial();
std::shared_ptr<Material> MakeDecorMaterial();
std::shared_ptr<Material> MakeCityMaterial();
std::shared_ptr<Material> MakeCityLightMaterial();
std::shared_ptr<Material> MakeCoinMaterial();

// A small cube map: a bright band round the horizon over a dark floor, tinted.
std::shared_ptr<Texture> MakeReflectionCube(const Color4& tint);
// Fog that leaves the near course and the city below clear and hides distant pieces.
void ApplyFogSettings(RenderSettings& settings);

} // namespace CoursePalette

} // namespace fr
