#pragma once

#include "engine/scene/Component.h"
#include "game/menus/LootBoxItemParam.h"
#include "game/menus/LootBoxLottery.h"

#include <span>
#include <vector>

namespace fr
{

class Animator;

// The loot box menu at the end of some stages. The prize is drawn before the player decides; a
// rewarded video opens the box, the opening animation plays, then the prize object comes to life
// under the menu and grants itself. Wins are counted per pool entry in the save data, so an entry
// with a limit can only be won that many times over the whole game; the second pool serves only
// when the first has nothing left to give.
class LootBoxCtrl : public Component
{
public:
    static constexpr int c_ItemMax = 50;

    enum class EnPhase
    {
        AskMenu = 0,
        Ads = 1,
        RewardMenu = 2,
        ItemMenu = 3,
    };

    // Set by the scene.
    struct Settings
    {
        // Asks whether to watch a video to open the box; holds the reward and cancel buttons.
        Ref<SceneObject> m_AskMenu;
        // The opening screen.
        Ref<SceneObject> m_RewardMenu;
        // Plays the opening on its layer 0; the prize appears once it has played to its end.
        Ref<Animator> m_RewardAnim;
        std::vector<LootBoxItemParam> m_ItemParamList;
        std::vector<LootBoxItemParam> m_ItemParamList2nd;
    };

    LootBoxCtrl();
    explicit LootBoxCtrl(Settings settings) : m_Settings(std::move(settings)) {}
    LootBoxCtrl(const LootBoxCtrl& other) : Component(other), m_Settings(other.m_Settings) {}

    Settings& GetSettings() { return m_Settings; }
    bool IsEnd() const { return m_isEnd; }
    EnPhase GetPhase() const { return m_Phase; }
    // Index of the drawn prize in its pool, or LootBoxLottery::c_None.
    int GetItemIndex() const { return m_ItemIndex; }
    bool IsDrawnFromSecondPool() const { return m_isCurrentSecondPool; }

    void OnClick_RewardButton();
    void OnClick_CancelButton();

    void OnStart() override;
    void OnUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    bool LotItem();
    const std::vector<LootBoxItemParam>& CurrentItemList() const;
    // The saved win counts of the current pool.
    std::span<const int> CurrentCounts() const;
    void UpdateAds();
    void UpdateRewardMenu();
    void UpdateItemMenu();
    static void SetActive(const Ref<SceneObject>& object, bool isActive);

    Settings m_Settings;
    bool m_isEnd = false;
    EnPhase m_Phase = EnPhase::AskMenu;
    int m_ItemIndex = LootBoxLottery::c_None;
    bool m_isCurrentSecondPool = false;
};

} // namespace fr
