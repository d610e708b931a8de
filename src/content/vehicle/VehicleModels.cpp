/*
 * Holds the vehicle models as code: one builder function per car, listed in a table whose index is
 * the vehicle number. A request looks up the entry, gets a palette for its rarity and shade, and
 * lets the builder add solids through a VehicleModelKit into a fresh mesh, which is then
 * committed. BuildMesh keeps the wheels in that one mesh, while BuildParts has the kit list the
 * road wheels apart, to be built one by one with BuildWheelMesh. The builders keep no state, so
 * the same number, rarity and shade give the same shape.
 */
#include "content/vehicle/VehicleModels.h"

#include "content/vehicle/VehicleModelKit.h"
#include "content/vehicle/VehiclePalette.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/data/LevelSettingsVehicles.h"

#include <array>
#include <string>

namespace fr::VehicleModels
{

namespace
{

using Kit = VehicleModelKit;
using Paint = VehiclePalette;
// These three colours are the same for each tier and shade; what varies comes from the palette
// handed to a builder, as paint, trim and rim.
constexpr Color4 c_Glass = VehiclePalette::c_Glass;
constexpr Color4 c_Chassis = VehiclePalette::c_Chassis;
constexpr Color4 c_Chrome = VehiclePalette::c_Chrome;

// A glass cabin with a painted roof on top: the shape that makes most cars read as cars.
void Cabin(Kit& kit, const Paint& p, Vec3 floor, float height, Vec2 bottom, Vec2 top, float shift)
{
    kit.Taper(floor, height, bottom, top, shift, c_Glass);
    // The roof is 0.06 thick and centred 0.03 above the glass, so it rests on it, and it overhangs
    // by 0.02 on each side. It has to follow the same shift as the glass top: for the hatchback
    // the glass ends at 1.35, the roof spans 1.35 to 1.41, and its middle lies at z = -0.3 - 0.25
    // = -0.55.
    kit.Block({floor.x, floor.y + height + 0.03f, floor.z + shift}, {top.x + 0.04f, 0.06f, top.y + 0.04f},
              p.paint);
}

// Both bars are 0.14 deep and centred on the given z, so a z close to the body's end sinks one
// side into the body. On the hatchback, whose body ends at 1.8, the front bar spans 1.75 to 1.89.
void Bumpers(Kit& kit, const Paint& p, float frontZ, float rearZ, float y, float width)
{
    kit.Block({0.0f, y, frontZ}, {width, 0.16f, 0.14f}, p.trim);
    kit.Block({0.0f, y, rearZ}, {width, 0.16f, 0.14f}, p.trim);
}

// The pattern for the plain cars: the body block spans 0.3 to 0.8 in height and the cabin's floor
// is set at that upper edge, so a change to the body's height or centre must move the cabin too.
// The lamps are centred 0.01 beyond the body's end at 1.8, which leaves 0.04 of them showing.
void Hatchback(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.55f, 0}, {1.7f, 0.5f, 3.6f}, p.paint);
    Cabin(kit, p, {0, 0.8f, -0.3f}, 0.55f, {1.6f, 2.3f}, {1.4f, 1.5f}, -0.25f);
    Bumpers(kit, p, 1.82f, -1.82f, 0.38f, 1.72f);
    kit.Lamps(1.81f, -1.81f, 0.66f, 0.58f, {0.34f, 0.14f});
    kit.Wheels(0.78f, 1.2f, -1.2f, 0.34f, 0.26f, p.rim);
}

// The body's top is 0.55 + 0.24 = 0.79, which is the cabin's floor height.
void Sedan(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.55f, 0}, {1.76f, 0.48f, 4.4f}, p.paint);
    Cabin(kit, p, {0, 0.79f, -0.15f}, 0.5f, {1.66f, 2.3f}, {1.4f, 1.3f}, -0.1f);
    Bumpers(kit, p, 2.22f, -2.22f, 0.38f, 1.78f);
    kit.Lamps(2.21f, -2.21f, 0.64f, 0.62f, {0.38f, 0.12f});
    kit.Wheels(0.8f, 1.4f, -1.4f, 0.35f, 0.26f, p.rim);
}

void Van(Kit& kit, const Paint& p)
{
    kit.Block({0, 1.15f, -0.35f}, {1.86f, 1.7f, 3.9f}, p.paint);
    // The nose slopes at the front only: its top is 0.4 shorter and slides back by half of that,
    // 0.2, so the rear face stays upright at z = 1.45, inside the body that ends at 1.6.
    kit.Taper({0, 0.3f, 1.9f}, 0.75f, {1.86f, 0.9f}, {1.86f, 0.5f}, -0.2f, p.paint);
    kit.Block({0, 1.45f, 1.55f}, {1.76f, 0.6f, 0.12f}, c_Glass);
    // Windows are solid slabs a little larger than the body. At 1.9 across against 1.86 this one
    // stands out 0.02 on each side; at equal width the two surfaces would coincide and flicker.
    kit.Block({0, 1.55f, -0.2f}, {1.9f, 0.42f, 3.0f}, c_Glass);
    kit.Block({0, 0.9f, -0.3f}, {1.9f, 0.1f, 4.0f}, p.trim);
    kit.Lamps(2.36f, -2.31f, 0.8f, 0.7f, {0.3f, 0.16f});
    kit.Wheels(0.82f, 1.45f, -1.5f, 0.36f, 0.28f, p.rim);
}

void Pickup(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.65f, 0}, {1.84f, 0.56f, 4.8f}, p.paint);
    Cabin(kit, p, {0, 0.93f, 0.55f}, 0.6f, {1.7f, 1.5f}, {1.56f, 1.1f}, -0.1f);
    // The open bed: walls round a sunken floor.
    kit.Block({0, 1.1f, -1.95f}, {1.84f, 0.36f, 0.1f}, p.paint);
    kit.Block({0.87f, 1.1f, -1.15f}, {0.1f, 0.36f, 1.7f}, p.paint);
    kit.Block({-0.87f, 1.1f, -1.15f}, {0.1f, 0.36f, 1.7f}, p.paint);
    // The side walls' inner faces are at 0.87 - 0.05 = 0.82, so a floor 1.64 across just fills the
    // space between them. Its top at 0.97 lies 0.31 below the walls' upper edge at 1.28.
    kit.Block({0, 0.95f, -1.15f}, {1.64f, 0.04f, 1.6f}, c_Chassis);
    Bumpers(kit, p, 2.44f, -2.44f, 0.45f, 1.86f);
    kit.Lamps(2.41f, -2.41f, 0.75f, 0.66f, {0.36f, 0.16f});
    kit.Wheels(0.84f, 1.55f, -1.45f, 0.42f, 0.32f, p.rim);
}

void Wagon(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.55f, 0}, {1.76f, 0.48f, 4.5f}, p.paint);
    kit.Taper({0, 0.79f, -0.45f}, 0.54f, {1.66f, 3.3f}, {1.44f, 2.8f}, -0.2f, c_Glass);
    // This follows the roof rule of Cabin by hand, 0.04 larger than the glass top and moved by the
    // same shift: z = -0.45 - 0.2 = -0.65. A change to the glass above has to be repeated here.
    kit.Block({0, 1.36f, -0.65f}, {1.48f, 0.06f, 2.84f}, p.paint);
    // Roof rails.
    kit.Block({0.6f, 1.43f, -0.65f}, {0.05f, 0.06f, 2.6f}, p.trim);
    kit.Block({-0.6f, 1.43f, -0.65f}, {0.05f, 0.06f, 2.6f}, p.trim);
    Bumpers(kit, p, 2.27f, -2.27f, 0.38f, 1.78f);
    kit.Lamps(2.26f, -2.26f, 0.64f, 0.62f, {0.36f, 0.12f});
    kit.Wheels(0.8f, 1.45f, -1.4f, 0.35f, 0.26f, p.rim);
}

void Buggy(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.55f, 0.1f}, {1.2f, 0.22f, 3.0f}, c_Chassis);
    kit.Taper({0, 0.66f, 1.1f}, 0.3f, {1.2f, 1.0f}, {1.0f, 0.6f}, -0.2f, p.paint);
    kit.Block({0, 0.85f, -0.15f}, {0.6f, 0.5f, 0.5f}, p.trim);
    kit.Block({0, 0.95f, -1.1f}, {1.1f, 0.55f, 0.8f}, c_Chassis);
    // Roll cage.
    for (float side : {-0.55f, 0.55f})
    {
        kit.Block({side, 1.35f, -0.2f}, {0.08f, 0.9f, 0.08f}, p.paint);
        kit.Block({side, 1.35f, 0.45f}, {0.08f, 0.9f, 0.08f}, p.paint);
        // The tube spans z from -0.255 to 0.495, which covers both posts, at -0.2 and 0.45, with
        // their thickness.
        kit.Block({side, 1.8f, 0.12f}, {0.08f, 0.08f, 0.75f}, p.paint);
    }
    // The crossbar is 1.18 long, twice 0.55 plus a tube's 0.08, so it ends flush with the outer
    // sides of the cage.
    kit.Block({0, 1.8f, 0.12f}, {1.18f, 0.08f, 0.08f}, p.paint);
    kit.Block({0, 1.2f, 0.0f}, {0.34f, 0.34f, 0.34f}, VehiclePalette::c_Driver);
    kit.Block({0, 1.25f, 0.5f}, {0.9f, 0.12f, 0.12f}, VehiclePalette::c_HeadLamp);
    // The tyres' inner sides are at 0.85 - 0.21 = 0.64, just outside the chassis, whose half width
    // is 0.6.
    kit.Wheels(0.85f, 1.2f, -1.2f, 0.48f, 0.42f, p.rim);
}

void Bus(Kit& kit, const Paint& p)
{
    kit.Block({0, 1.45f, 0}, {2.1f, 2.3f, 6.6f}, p.paint);
    // One slab makes the windows of both sides, 0.02 proud of the body on each. It is shorter than
    // the body, so the windscreen is a slab of its own, proud of the front by the same 0.02.
    kit.Block({0, 1.95f, 0.0f}, {2.14f, 0.8f, 6.1f}, c_Glass);
    kit.Block({0, 1.75f, 3.28f}, {1.9f, 1.1f, 0.08f}, c_Glass);
    kit.Block({0, 1.1f, 0.0f}, {2.14f, 0.16f, 6.62f}, p.trim);
    kit.Block({0, 2.66f, 3.28f}, {1.4f, 0.2f, 0.08f}, VehiclePalette::c_HeadLamp);
    kit.Lamps(3.31f, -3.31f, 0.65f, 0.8f, {0.3f, 0.2f});
    kit.Wheels(0.9f, 2.2f, -2.1f, 0.45f, 0.34f, p.rim);
}

void MiniTruck(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.95f, 1.0f}, {1.5f, 1.1f, 1.2f}, p.paint);
    kit.Block({0, 1.15f, 1.58f}, {1.36f, 0.5f, 0.1f}, c_Glass);
    kit.Block({0.75f, 1.15f, 1.0f}, {0.04f, 0.45f, 0.8f}, c_Glass);
    kit.Block({-0.75f, 1.15f, 1.0f}, {0.04f, 0.45f, 0.8f}, c_Glass);
    // The bed's front edge, -0.65 + 1.05 = 0.4, meets the back of the cab, 1.0 - 0.6 = 0.4. Moving
    // either one opens a gap or makes them overlap.
    kit.Block({0, 0.55f, -0.65f}, {1.5f, 0.12f, 2.1f}, p.trim);
    kit.Block({0, 0.75f, -1.68f}, {1.5f, 0.3f, 0.06f}, p.trim);
    kit.Block({0.74f, 0.75f, -0.65f}, {0.06f, 0.3f, 2.1f}, p.trim);
    kit.Block({-0.74f, 0.75f, -0.65f}, {0.06f, 0.3f, 2.1f}, p.trim);
    kit.Lamps(1.61f, -1.72f, 0.6f, 0.58f, {0.26f, 0.16f});
    kit.Wheels(0.68f, 1.05f, -1.05f, 0.3f, 0.22f, p.rim);
}

void Suv(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.8f, 0}, {1.9f, 0.7f, 4.4f}, p.paint);
    Cabin(kit, p, {0, 1.15f, -0.35f}, 0.62f, {1.84f, 3.0f}, {1.74f, 2.6f}, -0.05f);
    kit.Block({0, 1.9f, -0.4f}, {1.5f, 0.08f, 2.0f}, c_Chassis);
    // The spare hangs at height 1.0, far from its radius of 0.38, so the kit leaves it in the body
    // mesh even when it lists the road wheels. At a height within 0.01 of the radius it would be
    // listed as a wheel that spins.
    kit.Wheel({0, 1.0f, -2.32f}, 0.38f, 0.24f, p.rim);
    Bumpers(kit, p, 2.22f, -2.22f, 0.55f, 1.94f);
    kit.Lamps(2.21f, -2.21f, 0.95f, 0.68f, {0.34f, 0.16f});
    kit.Wheels(0.88f, 1.42f, -1.42f, 0.45f, 0.34f, p.rim);
}

void Coupe(Kit& kit, const Paint& p)
{
    kit.Taper({0, 0.3f, 0}, 0.42f, {1.84f, 4.3f}, {1.8f, 4.1f}, 0.0f, p.paint);
    // The shift makes the windscreen far flatter than the rear window: the front edge runs back
    // from z = 0.75 to -0.2, while the rear edge comes forward from -1.45 to -1.2. The roof below
    // is centred on the shifted top, at -0.7.
    kit.Taper({0, 0.72f, -0.35f}, 0.42f, {1.64f, 2.2f}, {1.3f, 1.0f}, -0.35f, c_Glass);
    kit.Block({0, 1.16f, -0.7f}, {1.32f, 0.05f, 1.02f}, p.paint);
    kit.Block({0, 0.75f, 1.3f}, {1.1f, 0.05f, 1.0f}, p.trim);
    kit.Lamps(2.16f, -2.16f, 0.58f, 0.64f, {0.42f, 0.1f});
    kit.Wheels(0.8f, 1.35f, -1.35f, 0.34f, 0.28f, p.rim);
}

void Rally(Kit& kit, const Paint& p)
{
    // Starts from the complete hatchback, wheels, lamps and bumpers included, and only adds to it.
    // The heights and lengths below are fitted to that body, so a change to Hatchback shows here
    // as well.
    Hatchback(kit, p);
    kit.Block({0, 1.47f, -0.3f}, {0.4f, 0.14f, 0.5f}, p.trim);
    kit.Block({0, 1.4f, -1.75f}, {1.5f, 0.06f, 0.35f}, p.trim);
    kit.Block({0.6f, 1.25f, -1.72f}, {0.06f, 0.3f, 0.2f}, p.trim);
    kit.Block({-0.6f, 1.25f, -1.72f}, {0.06f, 0.3f, 0.2f}, p.trim);
    // Light pod and mud flaps.
    kit.Block({0, 0.9f, 1.6f}, {1.1f, 0.18f, 0.1f}, VehiclePalette::c_HeadLamp);
    for (float side : {-0.78f, 0.78f})
    {
        // The flaps hang in line with the wheels, at the same 0.78, and behind the rear tyres,
        // which end at z = -1.2 - 0.34 = -1.54.
        kit.Block({side, 0.25f, -1.6f}, {0.3f, 0.3f, 0.03f}, c_Chassis);
    }
    // The stripe is a belt 0.02 wider and longer than the hatchback's body, so it shows 0.01 on
    // all four sides.
    kit.Block({0, 0.56f, 0.0f}, {1.72f, 0.12f, 3.62f}, p.trim);
}

void Muscle(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.6f, 0}, {1.9f, 0.56f, 4.7f}, p.paint);
    Cabin(kit, p, {0, 0.88f, -0.5f}, 0.46f, {1.66f, 1.9f}, {1.4f, 1.2f}, -0.15f);
    kit.Block({0, 0.94f, 1.2f}, {0.6f, 0.14f, 0.9f}, c_Chassis);
    for (float side : {-0.22f, 0.22f})
    {
        // Each stripe spans 0.875 to 0.895 in height, sunk slightly into the body's top at 0.88
        // and 0.015 above it. It runs the full length in one piece; the cabin and the bonnet scoop
        // cover the stretches that lie under them.
        kit.Block({side, 0.885f, 0.0f}, {0.16f, 0.02f, 4.72f}, p.trim);
    }
    kit.Block({0, 0.98f, -2.2f}, {1.6f, 0.05f, 0.3f}, p.trim);
    Bumpers(kit, p, 2.37f, -2.37f, 0.4f, 1.92f);
    kit.Lamps(2.36f, -2.36f, 0.68f, 0.7f, {0.3f, 0.14f});
    kit.Wheels(0.86f, 1.5f, -1.5f, 0.38f, 0.36f, p.rim);
}

void GoKart(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.22f, 0}, {1.1f, 0.1f, 2.0f}, c_Chassis);
    kit.Taper({0, 0.27f, 0.75f}, 0.22f, {1.0f, 0.5f}, {0.8f, 0.3f}, -0.05f, p.paint);
    kit.Block({0, 0.42f, -0.2f}, {0.5f, 0.3f, 0.5f}, p.paint);
    kit.Block({0, 0.7f, -0.45f}, {0.5f, 0.5f, 0.1f}, p.paint);
    kit.Block({0, 0.8f, -0.1f}, {0.34f, 0.5f, 0.3f}, p.trim);
    // The head rests on the torso block above, which ends at 0.8 + 0.25 = 1.05.
    kit.Block({0, 1.2f, -0.1f}, {0.3f, 0.3f, 0.32f}, VehiclePalette::c_Driver);
    kit.Block({0, 0.65f, 0.3f}, {0.36f, 0.06f, 0.06f}, c_Chrome);
    kit.Block({0, 0.3f, -1.0f}, {1.2f, 0.12f, 0.1f}, p.paint);
    kit.Wheels(0.55f, 0.7f, -0.7f, 0.22f, 0.22f, p.rim);
}

void MonsterTruck(Kit& kit, const Paint& p)
{
    // The chassis is narrow to leave room for the huge tyres, whose inner sides are at 1.05 - 0.31
    // = 0.74, against its half width of 0.7. Its top at 1.075 stays 0.2 below the painted body,
    // which gives the raised look.
    kit.Block({0, 0.95f, 0}, {1.4f, 0.25f, 3.4f}, c_Chassis);
    kit.Block({0, 1.55f, 0}, {1.9f, 0.55f, 3.8f}, p.paint);
    Cabin(kit, p, {0, 1.82f, 0.35f}, 0.55f, {1.7f, 1.4f}, {1.5f, 1.0f}, -0.1f);
    kit.Block({0, 1.95f, -1.4f}, {1.9f, 0.25f, 0.1f}, p.paint);
    kit.Block({0, 2.46f, 0.3f}, {1.2f, 0.14f, 0.12f}, VehiclePalette::c_HeadLamp);
    kit.Lamps(1.91f, -1.91f, 1.55f, 0.7f, {0.3f, 0.14f});
    kit.Wheels(1.05f, 1.35f, -1.35f, 0.78f, 0.62f, p.rim);
}

void Roadster(Kit& kit, const Paint& p)
{
    kit.Taper({0, 0.3f, 0}, 0.44f, {1.76f, 4.0f}, {1.7f, 3.8f}, 0.0f, p.paint);
    // The kit can only add solids, not cut holes, so the open cockpit is a dark slab whose top
    // stands 0.03 above the body's.
    kit.Block({0, 0.75f, -0.2f}, {1.3f, 0.04f, 1.2f}, c_Chassis);
    // A windscreen without a cabin: a sheet 0.08 deep whose top slides back 0.14, so that it leans
    // towards the seats.
    kit.Taper({0, 0.74f, 0.5f}, 0.36f, {1.5f, 0.08f}, {1.4f, 0.06f}, -0.14f, c_Glass);
    for (float side : {-0.38f, 0.38f})
    {
        kit.Block({side, 0.95f, -0.55f}, {0.4f, 0.4f, 0.12f}, p.trim);
    }
    kit.Lamps(2.01f, -2.01f, 0.58f, 0.6f, {0.36f, 0.12f});
    kit.Wheels(0.78f, 1.3f, -1.3f, 0.34f, 0.26f, p.rim);
}

void BoxTruck(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.6f, 0}, {1.3f, 0.3f, 5.6f}, c_Chassis);
    kit.Block({0, 1.15f, 2.2f}, {2.0f, 1.3f, 1.3f}, p.paint);
    kit.Taper({0, 1.8f, 2.2f}, 0.3f, {2.0f, 1.3f}, {1.9f, 1.0f}, -0.1f, p.paint);
    kit.Block({0, 1.45f, 2.86f}, {1.8f, 0.55f, 0.06f}, c_Glass);
    // The cargo box runs from z = -2.8 to 1.3 and leaves 0.25 free behind the cab, which begins at
    // 1.55. The painted band on it is 0.02 wider, so it shows on both sides.
    kit.Block({0, 1.8f, -0.75f}, {2.3f, 2.4f, 4.1f}, p.trim);
    kit.Block({0, 2.4f, -0.75f}, {2.32f, 0.5f, 3.8f}, p.paint);
    // The two ends differ because the cab ends at 2.85 and the cargo box at -2.8; the bumpers
    // follow each end.
    Bumpers(kit, p, 2.9f, -2.82f, 0.5f, 2.0f);
    kit.Lamps(2.89f, -2.83f, 0.85f, 0.78f, {0.3f, 0.18f});
    kit.Wheels(0.95f, 2.0f, -1.9f, 0.48f, 0.38f, p.rim);
}

void Drift(Kit& kit, const Paint& p)
{
    kit.Taper({0, 0.28f, 0}, 0.46f, {1.96f, 4.4f}, {1.88f, 4.2f}, 0.0f, p.paint);
    kit.Taper({0, 0.74f, -0.3f}, 0.44f, {1.66f, 2.2f}, {1.36f, 1.2f}, -0.2f, c_Glass);
    kit.Block({0, 1.2f, -0.5f}, {1.38f, 0.05f, 1.22f}, p.paint);
    // Wide arches and a tall wing.
    for (float side : {-0.98f, 0.98f})
    {
        // The arches share the axles' z of 1.38 and must move with the wheels set below.
        kit.Block({side, 0.6f, 1.38f}, {0.14f, 0.3f, 0.9f}, p.trim);
        kit.Block({side, 0.6f, -1.38f}, {0.14f, 0.3f, 0.9f}, p.trim);
        // The struts reuse the arches' side value: 0.98 * 0.62 puts them about 0.61 from the
        // middle, under the wing, whose half width is 0.9.
        kit.Block({side * 0.62f, 1.05f, -2.0f}, {0.06f, 0.45f, 0.2f}, c_Chassis);
    }
    kit.Block({0, 1.3f, -2.05f}, {1.8f, 0.06f, 0.45f}, p.trim);
    kit.Lamps(2.21f, -2.21f, 0.56f, 0.66f, {0.4f, 0.1f});
    kit.Wheels(0.86f, 1.38f, -1.38f, 0.35f, 0.34f, p.rim);
}

void Tractor(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.9f, 0.7f}, {0.9f, 0.7f, 2.0f}, p.paint);
    kit.Block({0, 1.0f, -0.8f}, {1.2f, 0.5f, 1.1f}, p.paint);
    kit.Block({0, 1.5f, -0.85f}, {0.5f, 0.5f, 0.5f}, c_Chassis);
    for (float x : {-0.6f, 0.6f})
    {
        for (float z : {-0.35f, -1.35f})
        {
            // The posts span 1.25 to 2.85 in height: they start at the top of the rear body and
            // end 0.01 inside the canopy, so no gap shows.
            kit.Block({x, 2.05f, z}, {0.07f, 1.6f, 0.07f}, c_Chassis);
        }
    }
    kit.Block({0, 2.88f, -0.85f}, {1.4f, 0.08f, 1.2f}, p.trim);
    kit.Block({0.3f, 1.75f, 1.3f}, {0.1f, 0.9f, 0.1f}, c_Chrome);
    kit.Block({0, 1.0f, 1.72f}, {0.7f, 0.4f, 0.06f}, VehiclePalette::c_HeadLamp);
    // The axles differ in radius, width and track, which Wheels cannot express, so each wheel is
    // placed alone. The height must repeat the radius, 0.4 here and 0.8 at the rear, or the wheel
    // leaves the ground and is no longer listed as a road wheel.
    kit.Wheel({0.72f, 0.4f, 1.25f}, 0.4f, 0.3f, p.rim);
    kit.Wheel({-0.72f, 0.4f, 1.25f}, 0.4f, 0.3f, p.rim);
    kit.Wheel({0.95f, 0.8f, -0.8f}, 0.8f, 0.5f, p.rim);
    kit.Wheel({-0.95f, 0.8f, -0.8f}, 0.8f, 0.5f, p.rim);
}

void Supercar(Kit& kit, const Paint& p)
{
    kit.Taper({0, 0.26f, 0}, 0.38f, {1.98f, 4.5f}, {1.9f, 4.3f}, 0.0f, p.paint);
    // The wedge's top is 0.4 shorter and slides forward by half of that, so its front face stays
    // upright at z = 2.05 and the whole slope is at the rear.
    kit.Taper({0, 0.64f, 1.15f}, 0.08f, {1.86f, 1.8f}, {1.7f, 1.4f}, 0.2f, p.paint);
    kit.Taper({0, 0.64f, -0.2f}, 0.42f, {1.6f, 2.1f}, {1.16f, 0.8f}, -0.05f, c_Glass);
    kit.Block({0, 1.08f, -0.25f}, {1.18f, 0.05f, 0.82f}, p.paint);
    kit.Taper({0, 0.64f, -1.55f}, 0.26f, {1.7f, 1.2f}, {1.2f, 1.0f}, -0.05f, p.trim);
    for (float side : {-0.99f, 0.99f})
    {
        kit.Block({side, 0.5f, -0.5f}, {0.04f, 0.2f, 0.8f}, c_Chassis);
    }
    kit.Block({0, 0.98f, -2.05f}, {1.7f, 0.05f, 0.3f}, p.trim);
    kit.Lamps(2.26f, -2.26f, 0.5f, 0.7f, {0.44f, 0.08f});
    kit.Wheels(0.86f, 1.45f, -1.45f, 0.35f, 0.32f, p.rim);
}

void Formula(Kit& kit, const Paint& p)
{
    kit.Taper({0, 0.2f, 0.6f}, 0.36f, {0.7f, 3.6f}, {0.36f, 3.4f}, 0.0f, p.paint);
    kit.Block({0, 0.45f, -1.1f}, {0.8f, 0.6f, 1.4f}, p.paint);
    for (float side : {-0.6f, 0.6f})
    {
        // The side pods fit between the wheels: they end at z = -0.5 - 0.65 = -1.15, and the rear
        // tyres begin at -1.55 + 0.36 = -1.19.
        kit.Block({side, 0.4f, -0.5f}, {0.5f, 0.34f, 1.3f}, p.paint);
    }
    kit.Block({0, 0.72f, -0.1f}, {0.34f, 0.3f, 0.6f}, VehiclePalette::c_Driver);
    kit.Block({0, 0.85f, -0.55f}, {0.3f, 0.5f, 0.3f}, p.trim);
    // Front and rear wings.
    kit.Block({0, 0.18f, 2.3f}, {1.9f, 0.05f, 0.45f}, p.trim);
    kit.Block({0, 1.05f, -2.0f}, {1.5f, 0.06f, 0.45f}, p.trim);
    for (float side : {-0.72f, 0.72f})
    {
        kit.Block({side, 0.8f, -2.0f}, {0.05f, 0.5f, 0.5f}, c_Chassis);
    }
    kit.Wheels(0.85f, 1.6f, -1.55f, 0.36f, 0.4f, p.rim);
}

void Prototype(Kit& kit, const Paint& p)
{
    kit.Taper({0, 0.22f, 0}, 0.4f, {2.0f, 4.8f}, {1.96f, 4.6f}, 0.0f, p.paint);
    kit.Taper({0, 0.62f, 0.0f}, 0.4f, {1.1f, 1.8f}, {0.8f, 0.9f}, -0.2f, c_Glass);
    kit.Block({0, 1.04f, -0.2f}, {0.82f, 0.05f, 0.92f}, p.paint);
    for (float side : {-0.8f, 0.8f})
    {
        // Wheel covers. The tyres reach a height of 0.68, above the body's top at 0.62, and these
        // rise to 0.82 over them; they are centred on the axles' z of 1.5.
        kit.Taper({side, 0.62f, 1.5f}, 0.2f, {0.5f, 1.2f}, {0.4f, 0.8f}, 0.0f, p.paint);
        kit.Taper({side, 0.62f, -1.5f}, 0.22f, {0.5f, 1.2f}, {0.4f, 0.9f}, 0.0f, p.paint);
    }
    // The fin runs back to z = -2.15 and so just enters the wing, which begins at -2.125.
    kit.Block({0, 1.05f, -1.5f}, {0.05f, 0.6f, 1.3f}, p.trim);
    kit.Block({0, 1.05f, -2.3f}, {1.9f, 0.05f, 0.35f}, p.trim);
    kit.Lamps(2.41f, -2.41f, 0.46f, 0.7f, {0.3f, 0.08f});
    kit.Wheels(0.84f, 1.5f, -1.5f, 0.34f, 0.3f, p.rim);
}

void HotRod(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.5f, -0.2f}, {1.0f, 0.2f, 3.8f}, c_Chassis);
    kit.Block({0, 0.95f, -0.8f}, {1.5f, 0.7f, 1.8f}, p.paint);
    kit.Block({0, 1.45f, -0.8f}, {1.3f, 0.3f, 1.0f}, c_Glass);
    kit.Block({0, 1.62f, -0.85f}, {1.34f, 0.06f, 1.1f}, p.paint);
    kit.Block({0, 0.9f, 0.8f}, {0.7f, 0.55f, 1.4f}, p.paint);
    // The engine block stands from 1.13 to 1.43, its foot sunk in the bonnet, whose top is at
    // 1.175.
    kit.Block({0, 1.28f, 0.7f}, {0.56f, 0.3f, 0.8f}, c_Chrome);
    for (float side : {-0.42f, 0.42f})
    {
        kit.Block({side, 1.05f, 0.4f}, {0.1f, 0.1f, 0.9f}, c_Chrome);
    }
    kit.Block({0, 0.95f, 1.55f}, {0.74f, 0.6f, 0.1f}, c_Chrome);
    kit.Lamps(1.65f, -1.72f, 1.15f, 0.5f, {0.2f, 0.2f});
    // Small narrow wheels in front and large wide ones behind, with a different track for each
    // axle, so they are placed one by one with the height equal to the radius.
    kit.Wheel({0.7f, 0.38f, 1.55f}, 0.38f, 0.18f, p.rim);
    kit.Wheel({-0.7f, 0.38f, 1.55f}, 0.38f, 0.18f, p.rim);
    kit.Wheel({0.9f, 0.52f, -1.3f}, 0.52f, 0.48f, p.rim);
    kit.Wheel({-0.9f, 0.52f, -1.3f}, 0.52f, 0.48f, p.rim);
}

void Semi(Kit& kit, const Paint& p)
{
    kit.Block({0, 0.7f, -0.4f}, {1.4f, 0.35f, 5.6f}, c_Chassis);
    kit.Block({0, 1.55f, 1.3f}, {2.2f, 1.9f, 2.0f}, p.paint);
    kit.Block({0, 1.95f, 2.31f}, {2.0f, 0.7f, 0.06f}, c_Glass);
    kit.Block({0, 2.2f, -0.05f}, {2.2f, 2.0f, 0.8f}, p.paint);
    // The fairing's front slopes back 0.7, from z = 1.8 to 1.1, while its rear moves only 0.1. It
    // starts at 2.5, the top of the cab.
    kit.Taper({0, 2.5f, 1.0f}, 0.5f, {2.1f, 1.6f}, {1.9f, 0.8f}, -0.3f, p.paint);
    kit.Block({0, 1.05f, 2.34f}, {1.9f, 0.6f, 0.08f}, c_Chrome);
    for (float side : {-1.0f, 1.0f})
    {
        kit.Block({side, 2.6f, 0.0f}, {0.14f, 2.0f, 0.14f}, c_Chrome);
    }
    kit.Block({0, 0.95f, -2.1f}, {1.2f, 0.12f, 1.0f}, c_Chrome);
    kit.Lamps(2.35f, -3.21f, 0.95f, 0.85f, {0.3f, 0.2f});
    kit.Wheels(1.0f, 1.6f, -2.3f, 0.52f, 0.44f, p.rim);
    kit.Wheels(1.0f, -1.2f, -1.2f, 0.52f, 0.44f, p.rim);
}

void RocketCar(Kit& kit, const Paint& p)
{
    kit.Taper({0, 0.3f, 0.2f}, 0.45f, {1.2f, 4.6f}, {0.7f, 4.2f}, -0.1f, p.paint);
    kit.Taper({0, 0.3f, 2.6f}, 0.3f, {0.9f, 0.6f}, {0.2f, 0.2f}, 0.1f, p.paint);
    kit.Taper({0, 0.75f, 0.3f}, 0.3f, {0.6f, 1.2f}, {0.4f, 0.6f}, -0.1f, c_Glass);
    kit.Block({0, 0.6f, -2.15f}, {0.7f, 0.55f, 0.3f}, c_Chassis);
    // The glow has a fixed colour, so it does not change with tier or shade. It is smaller than
    // the nozzle and ends 0.03 behind it, which leaves a dark rim around it.
    kit.Block({0, 0.6f, -2.31f}, {0.44f, 0.34f, 0.04f}, Color4::FromHex(0x5fd8ff));
    kit.Block({0, 1.2f, -1.7f}, {0.06f, 0.8f, 0.8f}, p.trim);
    for (float side : {-0.85f, 0.85f})
    {
        kit.Block({side, 0.45f, -1.3f}, {0.9f, 0.06f, 0.9f}, p.trim);
        kit.Block({side, 0.45f, 1.4f}, {0.5f, 0.06f, 0.7f}, p.trim);
    }
    kit.Wheels(0.72f, 1.5f, -1.35f, 0.3f, 0.22f, p.rim);
}

// One row of the model table. rarity is the tier used when no record gives one; shade is passed
// with the tier to the palette, so that cars of one tier can differ in colour.
struct ModelEntry
{
    const char* name;
    void (*build)(Kit&, const Paint&);
    int rarity;
    int shade;
};

// The position in this list is the vehicle number, which also indexes the level records, so
// reordering rows gives existing numbers another car. The array's size is fixed by c_ModelMax: an
// extra row does not compile, but a missing one leaves an entry at the end with a null name and a
// null builder, which the functions below would use unchecked.
constexpr std::array<ModelEntry, c_ModelMax> c_Models{{
    {"Hatchback", Hatchback, 1, 0},
    {"Sedan", Sedan, 1, 1},
    {"Van", Van, 1, 2},
    {"Pickup Truck", Pickup, 1, 0},
    {"Station Wagon", Wagon, 1, 1},
    {"Dune Buggy", Buggy, 1, 2},
    {"Bus", Bus, 1, 0},
    {"Mini Truck", MiniTruck, 1, 1},
    {"SUV", Suv, 1, 2},
    {"Sports Coupe", Coupe, 2, 0},
    {"Rally Car", Rally, 2, 1},
    {"Muscle Car", Muscle, 2, 2},
    {"Go-Kart", GoKart, 2, 0},
    {"Monster Truck", MonsterTruck, 2, 1},
    {"Roadster", Roadster, 2, 2},
    {"Box Truck", BoxTruck, 2, 0},
    {"Drift Car", Drift, 2, 1},
    {"Tractor", Tractor, 2, 2},
    {"Supercar", Supercar, 3, 0},
    {"Formula Racer", Formula, 3, 1},
    {"Prototype Racer", Prototype, 3, 2},
    {"Hot Rod", HotRod, 3, 1},
    {"Semi Truck", Semi, 3, 2},
    {"Rocket Car", RocketCar, 3, 0},
}};

// The range check to make before indexing the table; a negative number must be caught before the
// cast to size_t turns it into a huge index.
bool IsModel(int vehicleNo)
{
    return vehicleNo >= 0 && vehicleNo < c_ModelMax;
}

} // namespace

// The view points at a string literal, so it stays valid for the whole run. An unknown number
// gives an empty view.
std::string_view Name(int vehicleNo)
{
    return IsModel(vehicleNo) ? c_Models[static_cast<std::size_t>(vehicleNo)].name : std::string_view();
}

// An unknown number counts as the lowest tier in the table, 1.
int DefaultRarity(int vehicleNo)
{
    return IsModel(vehicleNo) ? c_Models[static_cast<std::size_t>(vehicleNo)].rarity : 1;
}

std::shared_ptr<Mesh> BuildMesh(int vehicleNo, int rarity)
{
    auto mesh = std::make_shared<Mesh>();
    if (IsModel(vehicleNo))
    {
        const ModelEntry& entry = c_Models[static_cast<std::size_t>(vehicleNo)];
        // Without a wheel list the kit adds the wheels to the mesh too, so the whole car is a
        // single mesh whose wheels cannot turn.
        Kit kit(*mesh);
        entry.build(kit, VehiclePalette::ForTier(rarity, entry.shade));
    }
    // Commit comes after the last part is added. It also runs for an unknown number, so the caller
    // gets an empty mesh and not a null pointer.
    mesh->Commit();
    return mesh;
}

Parts BuildParts(int vehicleNo, int rarity)
{
    Parts parts;
    parts.body = std::make_shared<Mesh>();
    if (IsModel(vehicleNo))
    {
        const ModelEntry& entry = c_Models[static_cast<std::size_t>(vehicleNo)];
        // The kit keeps references to both the mesh and the wheel list and fills them while the
        // builder runs, so both must outlive it. The wheels are listed in the order the builder
        // places them; a four-wheeled car built with one Wheels call gives front -x, front +x,
        // rear -x, rear +x.
        Kit kit(*parts.body, parts.wheels);
        entry.build(kit, VehiclePalette::ForTier(rarity, entry.shade));
    }
    parts.body->Commit();
    return parts;
}

std::shared_ptr<Mesh> BuildWheelMesh(const VehicleModelKit::RoadWheel& wheel)
{
    auto mesh = std::make_shared<Mesh>();
    // Built round the origin and not at wheel.center: the caller places a node at that centre, and
    // spinning the node then turns the wheel on its axle. Using the centre here as well would
    // offset it twice. The rim colour travels in the wheel, so no palette is needed.
    Kit::AddWheel(*mesh, Vec3(0.0f), wheel.radius, wheel.width, wheel.rim);
    mesh->Commit();
    return mesh;
}

int RarityOf(int vehicleNo, std::span<const LevelSettingsVehicles> records)
{
    // The record at the vehicle's own index decides, and the table fills in where the list is too
    // short. With 10 records, vehicle 9 takes its record's rarity and vehicle 10, the rally car,
    // its default of 2.
    return vehicleNo >= 0 && vehicleNo < static_cast<int>(records.size())
               ? records[static_cast<std::size_t>(vehicleNo)].rarity
               : DefaultRarity(vehicleNo);
}

std::vector<SceneObject*> CreateTemplates(SceneManager& scenes,
                                          std::span<const LevelSettingsVehicles> records)
{
    // One material serves all the models, since their colours are in the vertices.
    const auto material = std::make_shared<Material>(Material::EnShader::LitVertexColor);
    material->SetName("Vehicle Paint");
    std::vector<SceneObject*> templates;
    for (int i = 0; i < c_ModelMax; ++i)
    {
        const int rarity = RarityOf(i, records);
        SceneObject& model = scenes.Templates().CreateObject("Vehicle " + std::string(Name(i)));
        // Each mesh is built here at once, for all the models, with the wheels fixed in it.
        model.AddComponent<MeshRenderer>(BuildMesh(i, rarity), material);
        // Pushed in table order, so the index in the result is the vehicle number. The pointers do
        // not own the objects, which belong to the template store.
        templates.push_back(&model);
    }
    return templates;
}

} // namespace fr::VehicleModels
