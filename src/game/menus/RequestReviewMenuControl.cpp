#include "game/menus/RequestReviewMenuControl.h"

#include "engine/core/StringFormat.h"
#include "game/data/GameContext.h"
#include "game/data/GameParam.h"

namespace fr
{

using EnRequestReviewState = SaveData::EnRequestReviewState;

bool RequestReviewMenuControl::IsOccasion(int savedLevel, int playLevel)
{
    // Both levels at 15 pass. 12 is no multiple of 5, 5 comes before the first occasion, and
    // replaying 10 with 15 saved fails the equality test.
    return savedLevel == playLevel && savedLevel >= c_FirstOccasionLevel &&
           savedLevel % c_OccasionInterval == 0;
}

std::string RequestReviewMenuControl::StoreAddress(const std::string& packageIdentifier)
{
    return Format(c_StoreAddressFormat, packageIdentifier);
}

void RequestReviewMenuControl::OnEnable()
{
    const EnRequestReviewState state =
        GameParam::Instance(*this).GetProgress().GetSaveData().m_RequestReviewState;
    if (state == EnRequestReviewState::Reviewed || state == EnRequestReviewState::NoThanks)
    {
        GetObject().SetActive(false);
    }
}

void RequestReviewMenuControl::OnClick_GotoReview()
{
    // The platform refuses an address it cannot open; the answer counts either way.
    AppServices& app = *GameContext::Of(GetEngine()).GetServices().appServices;
    app.OpenUrl(StoreAddress(app.GetPackageIdentifier()));
    Answer(EnRequestReviewState::Reviewed);
}

void RequestReviewMenuControl::OnClick_Later()
{
    Answer(EnRequestReviewState::Later);
}

void RequestReviewMenuControl::OnClick_NoThanks()
{
    Answer(EnRequestReviewState::NoThanks);
}

void RequestReviewMenuControl::Answer(EnRequestReviewState state)
{
    GameParam::Instance(*this).GetProgress().SetRequestReviewState(state);
    GetObject().SetActive(false);
}

} // namespace fr
