#pragma once

namespace fr
{

class Ads;
class SceneManager;

// The ad mediator's object "Ads" as the game ships it: interstitials at most every third request
// and never within a minute of the last one, the loading indicator while a video loads, and the
// screens kept clear of bottom banners. The first scene that makes one keeps it for the run; a
// later copy gives way to it.
namespace AdsObject
{

Ads& Create(SceneManager& scenes);

} // namespace AdsObject

} // namespace fr
