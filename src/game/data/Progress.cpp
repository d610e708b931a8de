/*
 * Changes the player's record in memory and then hands it to SaveDataManager, so readers see the
 * new state at once and the store follows. A verb that touches several fields sets all of them
 * before its single Save(). Two stage numbers are in use: the highest one reached sits in the
 * saved record, while m_PlayLevel lives only here, bounded by the course count, and is what
 * KeepRun() and GoToNextStage() work from.
 */
#include "game/data/Progress.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "game/data/Money.h"

#include <algorithm>

namespace fr
{

Progress::Progress(PreferencesStore& store, Analytics& analytics, const LevelSettings& levelSettings)
    : m_SaveDataManager(store, analytics), m_Analytics(analytics), m_LevelSettings(levelSettings)
{
    // An owned vehicle this database has no record of would drive with no model and no tuning.
    SaveData& saved = Record();
    const int vehicleCount = static_cast<int>(m_LevelSettings.vehicles.size());
    // An empty database leaves the saved number alone, as it has no record 0 to fall back on. With
    // 12 vehicles, 0 to 11 pass and 12 or -1 becomes 0.
    if (vehicleCount > 0 && (saved.m_VehicleNo < 0 || saved.m_VehicleNo >= vehicleCount))
    {
        Log::Warning(
            Format("The saved vehicle {0} is not in the level database; the game uses 0", saved.m_VehicleNo));
        saved.m_VehicleNo = 0;
    }
    // A player past the last stage (the clear of the last one is kept) plays the last one.
    ChooseStage(saved.m_Level);
}

void Progress::ChooseStage(int stage)
{
    const int courseCount = static_cast<int>(m_LevelSettings.courses.size());
    // std::clamp needs its low bound not above its high one, so an empty course list counts as 1.
    // With 30 courses, stage 31 gives 30 and stage 0 gives 1.
    m_PlayLevel = std::clamp(stage, 1, std::max(courseCount, 1));
}

void Progress::GoToNextStage()
{
    // Comes before ChooseStage(), which changes m_PlayLevel. If KeepRun() has already recorded the
    // clear, this neither saves nor reports again.
    ReachStage(m_PlayLevel + 1);
    const int next = m_PlayLevel + 1;
    ChooseStage(next > static_cast<int>(m_LevelSettings.courses.size()) ? 1 : next);
}

void Progress::KeepRun(const FinishedRun& run)
{
    SaveData& save = Record();
    save.m_Money = Money::Add(save.m_Money, run.coins);
    save.SetPerfectClear(m_PlayLevel, run.perfectRarity);
    if (run.isClear)
    {
        // ReachStage() would save by itself and cost the run a second write.
        RaiseLevel(m_PlayLevel + 1);
    }
    Save();
}

void Progress::ReachStage(int stage)
{
    if (RaiseLevel(stage))
    {
        Save();
    }
}

bool Progress::RaiseLevel(int stage)
{
    SaveData& save = Record();
    if (save.m_Level >= stage)
    {
        return false;
    }
    save.m_Level = stage;
    // Reaching stage 6 reports the clear of 5. A jump from 3 to 7 sends one report, for 6.
    m_Analytics.LevelComplete(stage - 1);
    return true;
}

void Progress::RecordPerfectClear(int stage, int rarity)
{
    Record().SetPerfectClear(stage, rarity);
    Save();
}

void Progress::Earn(int amount)
{
    SaveData& save = Record();
    save.m_Money = Money::Add(save.m_Money, amount);
    Save();
}

void Progress::BuyVehicle(int id, int price)
{
    if (id < 0 || id >= SaveData::c_VehicleMax)
    {
        return;
    }
    SaveData& save = Record();
    // The caller compares price and balance first: with 100 in hand and a price of 300, this
    // leaves 0 and the vehicle is still granted.
    save.m_Money = Money::Spend(save.m_Money, price);
    save.m_VehicleNo = id;
    save.m_isUnlockVehicle[static_cast<std::size_t>(id)] = true;
    Save();
}

void Progress::UnlockVehicle(int id)
{
    if (id >= 0 && id < SaveData::c_VehicleMax)
    {
        Record().m_isUnlockVehicle[static_cast<std::size_t>(id)] = true;
    }
    Save();
}

void Progress::ChooseVehicle(int id)
{
    Record().m_VehicleNo = id;
    Save();
}

void Progress::SetSound(bool isUseBgm, bool isUseSfx)
{
    SaveData& save = Record();
    save.m_isUseBgm = isUseBgm;
    save.m_isUseSfx = isUseSfx;
    Save();
}

void Progress::SetVibration(bool isUseVibration)
{
    Record().m_isUseVibration = isUseVibration;
    Save();
}

void Progress::SetRequestReviewState(EnRequestReviewState state)
{
    Record().m_RequestReviewState = state;
    Save();
}

std::span<const int> Progress::GetLootBoxCounts(bool isSecondPool) const
{
    // The span views the live record, so it shows later wins and must not outlive this object.
    const SaveData& save = GetSaveData();
    return isSecondPool ? std::span<const int>(save.m_LootBoxValues2nd)
                        : std::span<const int>(save.m_LootBoxValues);
}

void Progress::CountLootBoxWin(bool isSecondPool, int index)
{
    SaveData& save = Record();
    auto& counts = isSecondPool ? save.m_LootBoxValues2nd : save.m_LootBoxValues;
    if (index >= 0 && index < static_cast<int>(counts.size()))
    {
        ++counts[static_cast<std::size_t>(index)];
    }
    Save();
}

void Progress::Save()
{
    // A failed write has been logged by the store; the record in memory stays as it is.
    m_SaveDataManager.Save();
}

} // namespace fr
