#pragma once

#include "engine/scene/Component.h"
#include "game/data/SaveData.h"

#include <string>

namespace fr
{

// The dialog that asks for a store review, on the result screen. Its answer is saved at once: a
// player who reviewed or declined is never asked again; "later" only closes it for now.
class RequestReviewMenuControl : public Component
{
public:
    static constexpr const char* c_StoreAddressFormat = "market://details?id={0}";
    // The review is asked for when the newest stage is cleared at stage 10, 15, 20, ...
    static constexpr int c_FirstOccasionLevel = 10;
    static constexpr int c_OccasionInterval = 5;

    // Whether clearing playLevel with savedLevel as the highest stage reached is an occasion.
    static bool IsOccasion(int savedLevel, int playLevel);
    // The store page of the application with that package identifier.
    static std::string StoreAddress(const std::string& packageIdentifier);

    void OnClick_GotoReview();
    void OnClick_Later();
    void OnClick_NoThanks();

    // Closes at once when the player has already reviewed or declined.
    void OnEnable() override;

private:
    void Answer(SaveData::EnRequestReviewState state);
};

} // namespace fr
