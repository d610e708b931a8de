#pragma once

namespace fr
{

class SceneManager;
class SceneObject;

// The garage screen in the look of the title menu: the money at the top, a window where the car
// in use turns, its name and figures, and a scrolling grid of the 24 cars with their pictures,
// prices or "OWNED", the car in use outlined. Portrait, in English or Japanese by the system
// language.
namespace GarageScreen
{

inline constexpr int c_SortOrder = 30;
// What a rewarded video pays: a cheap car, or a good step toward the dearer ones.
inline constexpr int c_AdsGetMoney = 200;

// The template the title copies, built once into the template store and shared afterwards.
const SceneObject& Create(SceneManager& scenes);

} // namespace GarageScreen

} // namespace fr
