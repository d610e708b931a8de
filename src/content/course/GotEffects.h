#pragma once

namespace fr
{

class GotEffectCtrl;
class SceneManager;

// The pool of pickup effects: sparks like a coin's own burst in two sizes, a few of each, so that
// effects played close together overlap rather than cut one another short.
namespace GotEffects
{

inline constexpr const char* c_ObjectName = "GotEffectCtrl";

GotEffectCtrl& Create(SceneManager& scenes);

} // namespace GotEffects

} // namespace fr
