#pragma once

namespace fr
{

class CollectionMenuCtrl;
class SceneObject;

// The garage's two dialogs over its screen, both closed (inactive) until a locked car is tapped:
// the buy confirmation with the car, its price and the player's money, and the not-enough-money
// notice that offers a rewarded video.
namespace GarageDialogs
{

void CreateConfirm(SceneObject& screen, CollectionMenuCtrl& ctrl);
void CreateNoMoney(SceneObject& screen, CollectionMenuCtrl& ctrl);

} // namespace GarageDialogs

} // namespace fr
