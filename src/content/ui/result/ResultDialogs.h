#pragma once

namespace fr
{

class ResultSceneCtrl;
class Scene;
class SceneManager;

// The dialogs the result screen opens after a success: the review request and the loot box.
namespace ResultDialogs
{

inline constexpr int c_ReviewSortOrder = 40;
inline constexpr int c_LootBoxSortOrder = 50;
// Length of the box's opening; the prize shows when it has played.
inline constexpr float c_OpeningSeconds = 1.6f;

// The review request, inactive until the controller offers it.
void CreateReview(Scene& scene, ResultSceneCtrl& ctrl);
// The loot box menu with its ask menu, the opening and the two prize pools: cars first, each
// won at most once, then money without limit once every car of the first pool has been won.
// The prize templates go to scenes' template store, made once and shared by later screens.
void CreateLootBox(Scene& scene, SceneManager& scenes, ResultSceneCtrl& ctrl);

} // namespace ResultDialogs

} // namespace fr
