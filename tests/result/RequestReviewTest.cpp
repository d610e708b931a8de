/*
 * Checks when the review dialog may appear and what its answers leave in the store. The occasion
 * rule is tested as a plain function over a table of cases; the dialog itself is switched on as an
 * object, which may close itself again when the saved state refuses it.
 */
#include "game/menus/RequestReviewMenuControl.h"
#include "result/ResultCases.h"
#include "result/SaveFixture.h"

namespace fr::test
{
namespace
{

using EnRequestReviewState = SaveData::EnRequestReviewState;

TEST(RequestReviewOccasion, NewestStageAtTenAndEveryFifthAfter)
{
    for (const ReviewCase& c : c_ReviewCases)
    {
        EXPECT_EQ(RequestReviewMenuControl::IsOccasion(c.savedLevel, c.stage), c.isAsked)
            << "saved " << c.savedLevel << ", playing " << c.stage;
    }
}

class RequestReviewTest : public SaveFixture
{
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        dialog = &engine.GetScenes().CreateObject("RequestReview");
        // Inactive before the component is added, so the dialog first wakes when a test switches
        // it on, after the saved state is set.
        dialog->SetActive(false);
        review = &dialog->AddComponent<RequestReviewMenuControl>();
    }

    // The result screen offers the dialog: true when it stays up.
    bool Offer()
    {
        dialog->SetActive(true);
        Frames(1);
        return dialog->IsActiveSelf();
    }

    SceneObject* dialog = nullptr;
    RequestReviewMenuControl* review = nullptr;
};

TEST_F(RequestReviewTest, EachAnswerIsSavedAtOnceAndDecidesTheNextOccasion)
{
    struct Case
    {
        const char* name;
        void (*answer)(RequestReviewMenuControl&);
        EnRequestReviewState state;
        bool isAskedAgain;
    };
    const Case cases[] = {
        {"later", [](RequestReviewMenuControl& r) { r.OnClick_Later(); }, EnRequestReviewState::Later, true},
        {"no thanks", [](RequestReviewMenuControl& r) { r.OnClick_NoThanks(); },
         EnRequestReviewState::NoThanks, false},
        {"store page", [](RequestReviewMenuControl& r) { r.OnClick_GotoReview(); },
         EnRequestReviewState::Reviewed, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The dialog object and the save are shared by the cases; without this reset, a "no
        // thanks" would make the next Offer fail.
        Saved().SetRequestReviewState(EnRequestReviewState::None);
        ASSERT_TRUE(Offer());
        // Counted after the reset and the offer, so the one extra save can only come from the
        // answer.
        const int savesBefore = store.SaveCount();

        c.answer(*review);

        EXPECT_FALSE(dialog->IsActiveSelf());
        EXPECT_EQ(store.SaveCount(), savesBefore + 1);
        EXPECT_EQ(Stored("m_RequestReviewState"), static_cast<int>(c.state));
        EXPECT_EQ(Offer(), c.isAskedAgain);
        // After "later" the second offer leaves the dialog up; closing it makes the next Offer a
        // real activation.
        dialog->SetActive(false);
    }
}

TEST_F(RequestReviewTest, AStoredRefusalFromAnEarlierRunClosesTheDialogInTheSameFrame)
{
    store.Preset("m_RequestReviewState", static_cast<int>(EnRequestReviewState::NoThanks));
    dialog->SetActive(true);
    // No frame is run in between, so the refusal has to act within SetActive itself.
    EXPECT_FALSE(dialog->IsActiveSelf());
    EXPECT_EQ(store.SaveCount(), 0);
}

TEST_F(RequestReviewTest, TheStorePageIsTheApplicationsOwnAndTheAnswerCountsWhenItCannotOpen)
{
    app.SetPackageIdentifier("org.example.rally");
    ASSERT_TRUE(Offer());
    review->OnClick_GotoReview();
    EXPECT_EQ(app.GetRequestedUrls(), std::vector<std::string>{"market://details?id=org.example.rally"});

    // An identifier the platform refuses to open still records the answer.
    Saved().SetRequestReviewState(EnRequestReviewState::Later);
    // The first answer stored Reviewed, which would keep the dialog shut; Later lets it be offered
    // a second time.
    app.SetPackageIdentifier("bad id");
    ASSERT_TRUE(Offer());
    review->OnClick_GotoReview();
    EXPECT_EQ(app.GetRequestedUrls().back(), "market://details?id=bad id");
    EXPECT_EQ(Stored("m_RequestReviewState"), static_cast<int>(EnRequestReviewState::Reviewed));
}

} // namespace
} // namespace fr::test
