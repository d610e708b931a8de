#pragma once

// Tags and object names that the scenes built in content and the game's components both rely on:
// content names and tags its objects with these, the game finds and tells them apart by them.
namespace fr
{

namespace SceneTags
{

// Touching it ends a run: the wide collider far below the course.
inline constexpr const char* c_Ground = "Ground";
// Side walls and barriers of the track pieces.
inline constexpr const char* c_Wall = "Wall";
// The goal's trigger volume.
inline constexpr const char* c_Goal = "Goal";
// A coin.
inline constexpr const char* c_Collectables = "Collectables";
// A place on a track piece where a coin is put.
inline constexpr const char* c_CollectablesPos = "CollectablesPos";

} // namespace SceneTags

namespace SceneNames
{

// The player's vehicle, whose own colliders never count as ground under it.
inline constexpr const char* c_Player = "Player";
// The coin template and the parent of the coin pool.
inline constexpr const char* c_Collectables = "Collectables";
// A coin position on a track piece.
inline constexpr const char* c_CollectablesPos = "CollectablesPos";
// The markers where a track piece joins the previous one and where the next one begins.
inline constexpr const char* c_PrevPos = "PrevPos";
inline constexpr const char* c_NextPos = "NextPos";
// The scene of the result screen, which the game scene controller lays over the course and the
// result screen unloads again.
inline constexpr const char* c_ResultScene = "Result";

} // namespace SceneNames

} // namespace fr
