#pragma once

namespace fr
{

// One vehicle of the level database. Vehicle number i is the record at index i; `id` is only the
// authors' label.
struct LevelSettingsVehicles
{
    int id = 0;
    // Placement of the vehicle's model under the model node; rotation in Euler degrees.
    float posX = 0.0f;
    float posY = 0.0f;
    float posZ = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float rotZ = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float scaleZ = 1.0f;
    // 1 to 3 stars; also the perfect-clear rating earned with this vehicle.
    int rarity = 1;
    int price = 0;
    // Forward speed with the steering centred and at full lock; the drive blends between them.
    float speed = 0.0f;
    float turningSpeed = 0.0f;
    // Largest change of the steering amount per physics step.
    float handleSmoothness = 0.0f;
    // Heading change per physics step at full lock, and the body's extra yaw into the turn.
    float turningRot = 0.0f;
    float turningRotBody = 0.0f;

    bool operator==(const LevelSettingsVehicles&) const = default;
};

} // namespace fr
