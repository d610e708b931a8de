#pragma once

namespace fr
{

class SceneObject;
class SceneManager;
class TitleSceneCtrl;

// The title menu: the logo, the stage, the start button, the garage and stage-select buttons,
// the sound and vibration switches and the privacy-policy link, in English or Japanese.
namespace TitleScreen
{

constexpr int c_SortOrder = 20;

struct Built
{
    SceneObject* title = nullptr; // the root the game scene controller shows and hides
    TitleSceneCtrl* ctrl = nullptr;
};

// Built inactive: the game scene controller shows it once the course stands.
Built Create(SceneManager& scenes);

} // namespace TitleScreen

} // namespace fr
