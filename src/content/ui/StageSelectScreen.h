#pragma once

namespace fr
{

class SceneManager;
class SceneObject;

// The stage select: the level-group view (ten group cards with their cleared counts) and the
// stage view (a pager of pages of rows of numbered stage buttons, with arrows, page dots, the
// group's title and a way back), laid over the course in the title's look, in the player's
// language.
namespace StageSelectScreen
{

// Over the title menu, under the ads.
constexpr int c_SortOrder = 25;

// The screen's template, with the templates of its pages and rows, made once per game; the
// title copies it into the scene each time the stage select opens.
const SceneObject& GetTemplate(SceneManager& scenes);

} // namespace StageSelectScreen

} // namespace fr
