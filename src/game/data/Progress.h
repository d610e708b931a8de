#pragma once

#include "game/data/LevelSettings.h"
#include "game/data/SaveData.h"
#include "game/data/SaveDataManager.h"
#include "platform/Analytics.h"
#include "platform/PreferencesStore.h"

#include <span>

namespace fr
{

// The player's progress: the only writer of the save record. Every change is a verb that saves the
// record once; the screens read it through GetSaveData() and never write it. It also keeps the
// stage in play, which is not saved, because the one rule for which stages can be played is here.
//
// The money's way from a coin to the store: the car (PlayerCtrl::OnTriggerEnter) counts each coin
// it touches into its score (PlayerCtrl::GetScore()); the result screen (ResultSceneCtrl::OnCreate)
// pays that score with KeepRun() and the video bonus with Earn(); and each verb ends in
// SaveDataManager::Save(), which writes the record to the preferences store.
class Progress
{
public:
    using EnRequestReviewState = SaveData::EnRequestReviewState;

    // What the result screen keeps of a finished run.
    struct FinishedRun
    {
        // Paid one unit of money each, on a fall too.
        int coins = 0;
        // A clear of the stage in play: the next stage becomes reachable.
        bool isClear = false;
        // The rarity of the car with which every coin was taken; 0 when some were missed.
        int perfectRarity = 0;
    };

    // Loads the record from the store. A saved vehicle the database has no record of is replaced
    // with the first (in memory; the store keeps it until the next save), and the stage in play
    // starts at the highest reached.
    Progress(PreferencesStore& store, Analytics& analytics, const LevelSettings& levelSettings);

    const SaveData& GetSaveData() const { return m_SaveDataManager.GetSaveData(); }

    // The stage being played, always a course of the database (1 when it has none).
    int GetPlayLevel() const { return m_PlayLevel; }
    // Plays stage, kept within the first and the last course. Not saved.
    void ChooseStage(int stage);
    // After a clear of the stage in play: the next stage is reached (saved when it is new) and
    // played, and after the last course the first.
    void GoToNextStage();

    // The run's coins, its perfect clear and its clear, in one save.
    void KeepRun(const FinishedRun& run);
    // Makes stage reachable; a newly reached stage reports the clear of the one before and saves.
    void ReachStage(int stage);
    // Raises the stage's rating to rarity (SaveData::SetPerfectClear).
    void RecordPerfectClear(int stage, int rarity);
    void Earn(int amount);
    // Pays price for the vehicle, which becomes owned and chosen.
    void BuyVehicle(int id, int price);
    // A vehicle won; ids outside the ownership table are ignored.
    void UnlockVehicle(int id);
    void ChooseVehicle(int id);
    void SetSound(bool isUseBgm, bool isUseSfx);
    void SetVibration(bool isUseVibration);
    void SetRequestReviewState(EnRequestReviewState state);
    // How often each prize of a loot-box pool has been won.
    std::span<const int> GetLootBoxCounts(bool isSecondPool) const;
    // Counts one more win of the pool's prize; an index outside the pool is ignored.
    void CountLootBoxWin(bool isSecondPool, int index);

private:
    SaveData& Record() { return m_SaveDataManager.GetSaveData(); }
    // Raises the highest stage reached without saving; true when it rose.
    bool RaiseLevel(int stage);
    void Save();

    SaveDataManager m_SaveDataManager;
    Analytics& m_Analytics;
    const LevelSettings& m_LevelSettings;
    int m_PlayLevel = 1;
};

} // namespace fr
