#include "PhysicsFixture.h"

namespace fr::testing
{
namespace
{

class TriggerEnterTest : public PhysicsFixture
{
protected:
    // A coin lying on the path of a car that drives along +Z without gravity.
    void SetUpCourse()
    {
        coin = &scenes.CreateObject("Coin");
        coin->SetTag("Collectables");
        coin->GetNode().SetPosition({0.0f, 0.0f, 5.0f});
        coinTrigger = &coin->AddComponent<SphereCollider>(0.5f);
        coinTrigger->SetIsTrigger(true);
        coinLog = &coin->AddComponent<EventLog>();

        car = &AddBox("Player", {0.0f, 0.0f, 0.0f});
        carBody = car->GetComponent<RigidBody>();
        carBody->SetIsUseGravity(false);
        carLog = &car->AddComponent<EventLog>();
        car->AddComponent<StepHook>([this] { carBody->SetVelocity({0.0f, 0.0f, speed}); });
    }

    SceneObject* coin = nullptr;
    SphereCollider* coinTrigger = nullptr;
    EventLog* coinLog = nullptr;
    SceneObject* car = nullptr;
    RigidBody* carBody = nullptr;
    EventLog* carLog = nullptr;
    float speed = 10.0f;
};

TEST_F(TriggerEnterTest, PassingThroughEntersExactlyOnceOnBothSides)
{
    SetUpCourse();
    RunSteps(60);
    ASSERT_GT(car->GetNode().GetPosition().z, 8.0f);
    EXPECT_EQ(carLog->triggers, (std::vector<std::string>{"Coin"}));
    EXPECT_EQ(coinLog->triggers, (std::vector<std::string>{"Player"}));
    EXPECT_TRUE(carLog->collisions.empty());
}

TEST_F(TriggerEnterTest, ADisabledOrInactiveTriggerTakesPartInNothing)
{
    for (const bool isObjectInactive : {false, true})
    {
        SCOPED_TRACE(isObjectInactive ? "inactive object" : "disabled collider");
        SetUpCourse();
        if (isObjectInactive)
        {
            coin->SetActive(false);
        }
        else
        {
            coinTrigger->SetIsEnabled(false);
        }
        RunSteps(60);
        EXPECT_TRUE(carLog->triggers.empty());
        EXPECT_TRUE(physics.RaycastAll({0.0f, 5.0f, 5.0f}, -Axis::Up, 10.0f).empty());
        scenes.Destroy(*car);
        scenes.Destroy(*coin);
        RunSteps(1);
    }
}

TEST_F(TriggerEnterTest, EnablingAgainAndComingBackEntersAgain)
{
    SetUpCourse();
    coinTrigger->SetIsEnabled(false);
    RunSteps(5);
    coinTrigger->SetIsEnabled(true);
    RunSteps(55); // through once
    speed = -10.0f;
    RunSteps(60); // and back through
    EXPECT_EQ(carLog->triggers, (std::vector<std::string>{"Coin", "Coin"}));
}

TEST_F(TriggerEnterTest, ACoinPickedUpByDisablingItselfCountsOnceForACarOfManyColliders)
{
    SetUpCourse();
    // Two more solid parts on the car reach the coin in the same step as its body.
    for (const float x : {-0.3f, 0.3f})
    {
        SceneObject& part = car->CreateChild("Part");
        part.GetNode().SetLocalPosition({x, 0.0f, 0.0f});
        part.AddComponent<BoxCollider>(Vec3(0.4f));
    }
    int score = 0;
    class Picker : public Component
    {
    public:
        explicit Picker(int* score) : m_score(score) {}
        void OnTriggerEnter(SceneObject& other) override
        {
            if (other.CompareTag("Collectables"))
            {
                ++*m_score;
                other.GetComponent<SphereCollider>()->SetIsEnabled(false);
            }
        }

    private:
        int* m_score;
    };
    car->AddComponent<Picker>(&score);
    RunSteps(60);
    EXPECT_EQ(score, 1);
}

// A goal volume stays enabled: a car of a body and a cabin behind it still enters it once, when
// its first part gets there, and leaving and coming back enters it again.
TEST_F(TriggerEnterTest, ABodyOfSeveralPartsEntersAVolumeThatStaysOnOnce)
{
    SetUpCourse();
    SceneObject& cabin = car->CreateChild("Cabin");
    cabin.GetNode().SetLocalPosition({0.0f, 0.0f, -1.5f});
    cabin.AddComponent<BoxCollider>(Vec3(0.8f));
    RunSteps(60);
    EXPECT_EQ(carLog->triggers, (std::vector<std::string>{"Coin"}));
    EXPECT_EQ(coinLog->triggers, (std::vector<std::string>{"Player"}));
    speed = -10.0f;
    RunSteps(60);
    EXPECT_EQ(carLog->triggers, (std::vector<std::string>{"Coin", "Coin"}));
}

TEST_F(PhysicsFixture, CollisionWithGroundReachesBothSidesWithTheOtherObject)
{
    SceneObject& ground = AddFloor("Lower Deck");
    ground.SetTag("Ground");
    auto& groundLog = ground.AddComponent<EventLog>();

    // The car's collider sits on a child, as in a vehicle with a separate body mesh.
    SceneObject& car = scenes.CreateObject("Player");
    car.GetNode().SetPosition({0.0f, 3.0f, 0.0f});
    car.AddComponent<RigidBody>(2.0f);
    auto& carLog = car.AddComponent<EventLog>();
    SceneObject& chassis = car.CreateChild("Chassis");
    chassis.GetNode().SetLocalPosition({0.0f, -0.25f, 0.0f});
    chassis.AddComponent<BoxCollider>(Vec3(1.0f, 0.5f, 2.0f));
    auto& chassisLog = chassis.AddComponent<EventLog>();

    RunSteps(150); // lands and stays
    EXPECT_EQ(carLog.collisions, (std::vector<std::string>{"Lower Deck"}));
    EXPECT_EQ(chassisLog.collisions, (std::vector<std::string>{"Lower Deck"}));
    EXPECT_EQ(groundLog.collisions, (std::vector<std::string>{"Chassis"}));

    const Collision& onCar = carLog.lastCollision;
    EXPECT_TRUE(onCar.GetOther().CompareTag("Ground"));
    EXPECT_EQ(onCar.otherRigidBody, nullptr);
    EXPECT_EQ(onCar.collider, chassis.GetComponent<BoxCollider>());
    ASSERT_FALSE(onCar.contacts.empty());
    EXPECT_GT(onCar.contacts.front().normal.y, 0.9f); // from the ground toward the car
    EXPECT_GT(onCar.relativeVelocity.y, 3.0f);        // it was falling onto the ground

    const Collision& onGround = groundLog.lastCollision;
    EXPECT_EQ(onGround.otherRigidBody, car.GetComponent<RigidBody>());
    ASSERT_FALSE(onGround.contacts.empty());
    EXPECT_LT(onGround.contacts.front().normal.y, -0.9f);
    EXPECT_LT(onGround.relativeVelocity.y, -3.0f);
}

} // namespace
} // namespace fr::testing
