#pragma once

namespace fr
{

class SceneObject;

// One prize of a loot-box pool, authored in the scene.
struct LootBoxItemParam
{
    // Relative chance; 0 or less never wins.
    int m_Weight = 0;
    // The most times this prize can ever be won; 0 or less means no limit.
    int m_Limit = 0;
    // The prize object, copied under the loot box once the box has opened.
    const SceneObject* m_ItemTemplate = nullptr;
};

} // namespace fr
