/*
 * Makes the shape of any course piece from a short recipe. Make looks up the recipe by the kind's
 * base name, and the recipe drives a PieceBuilder whose family supplies widths, radii and style,
 * so one recipe serves every family. A recipe lays the centre line first, since coins and barriers
 * are placed by distance along it, and Finish then sweeps the line into meshes and colliders.
 * Distances count from the entry, and a negative lateral lies to the left.
 */
#include "content/course/TrackCatalog.h"

#include "content/course/CentreLine.h"
#include "content/course/TrackFamily.h"
#include "content/course/TrackMeshBuilder.h"
#include "content/course/TrackSweep.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string_view>

namespace fr
{
namespace
{

using Segment = CentreLine::Segment;

constexpr float c_CoinHeight = 1.0f;
// Height a road climbs to pass over another one.
constexpr float c_Overpass = 7.5f;

// Collects one piece: the centre line, then coins and barriers on it, then the sweep.
class PieceBuilder
{
public:
    // Keeps a reference to the family, which must outlive the builder.
    PieceBuilder(EnCourseParts kind, const TrackFamily& family)
        : m_family(family), m_line(family.halfWidth, family.hasWalls)
    {
        m_shape.kind = kind;
    }

    const TrackFamily& Family() const { return m_family; }
    CentreLine& Line() { return m_line; }
    // Grows with every segment, so a recipe reads it after laying the part it wants to measure.
    float Length() const { return m_line.GetLength(); }
    float HalfWidth() const { return m_family.halfWidth; }

    // A bend; the middle family walls its bends.
    void Bend(float degrees, float radius, CentreLine::Profile height = {})
    {
        const bool hasWalls = m_family.hasWalls || m_family.hasBendWalls;
        // The wall setting applies to segments added after it, so it is set before the bend and
        // put back afterwards; otherwise the straight after a bend would be walled too.
        m_line.SetWalls(hasWalls);
        Segment segment;
        // Arc length from the angle in radians: radius 40 through 90 degrees gives 62.8. The sign
        // of the angle only chooses the side.
        segment.length = radius * std::abs(degrees) * std::numbers::pi_v<float> / 180.0f;
        segment.turn = degrees;
        segment.height = std::move(height);
        m_line.Add(segment);
        m_line.SetWalls(m_family.hasWalls);
    }

    void Coin(float distance, float lateral, float height = c_CoinHeight)
    {
        const TrackSample s = m_line.At(distance);
        // Lifted along the road's own up, not the world's, so that a coin on a banked or sloping
        // road keeps its height over the surface.
        m_shape.coins.push_back({s.Lateral(lateral) + s.up * height, s.yaw});
    }
    void CoinRow(float from, float to, int count, float lateral = 0.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            // Both ends get a coin, and a single coin goes in the middle. From 12 to 48 with three
            // coins gives 12, 30 and 48; a count of zero gives none.
            const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
            Coin(from + (to - from) * t, lateral);
        }
    }
    // Takes a position in the piece's own space, for coins that do not follow the road surface.
    void CoinAt(Vec3 position, float yaw) { m_shape.coins.push_back({position, yaw}); }

    // A barrier standing on the road across [from, to] of the width, depth units long.
    void Barrier(float distance, float from, float to, float depth, float height)
    {
        const TrackSample s = m_line.At(distance);
        TrackBlock block;
        block.right = s.right;
        block.up = s.up;
        block.forward = s.forward;
        block.halfSize = Vec3{(to - from) * 0.5f, height * 0.5f, depth * 0.5f};
        // Raised by half its height so that it stands on the road. Across [-8, 0] and 1.6 high,
        // the centre is 4 to the left and 0.8 up.
        block.centre = s.Lateral((from + to) * 0.5f) + s.up * (height * 0.5f);
        m_shape.barriers.push_back(block);
    }

    TrackPieceShape& Shape() { return m_shape; }

    // Sweeps the line and hands the shape over. The shape is moved out, so the builder is spent
    // after this call.
    TrackPieceShape Finish()
    {
        m_shape.samples = m_line.GetSamples();
        const TrackStyle& style = m_family.style;
        TrackSweep::Road(m_shape.samples, style, m_shape.road, m_shape.roadCollider);
        TrackSweep::Guides(m_shape.samples, style, m_shape.guides);
        TrackSweep::Walls(m_shape.samples, style, m_shape.walls, m_shape.wallCollider);
        // Barriers are added to the walls' own mesh and collider, after the sweep, so that they
        // are drawn, hit and tagged just like side walls.
        TrackMeshBuilder walls(m_shape.walls, &m_shape.wallCollider);
        for (const TrackBlock& block : m_shape.barriers)
        {
            walls.Box(block.centre, block.right, block.up, block.forward, block.halfSize, style.wallHigh,
                      style.wallLow, true);
        }
        // The last sample is where the next piece attaches, so whatever a recipe adds last sets
        // the exit.
        const TrackSample& exit = m_line.Back();
        m_shape.exitPosition = exit.position;
        m_shape.exitYaw = exit.yaw;
        return std::move(m_shape);
    }

private:
    const TrackFamily& m_family;
    CentreLine m_line;
    TrackPieceShape m_shape;
};

// Side arguments below: -1 builds the left-hand version of a shape, +1 the right-hand one.
using ShapeFunction = std::function<void(PieceBuilder&)>;

void Straight(PieceBuilder& b, float length, int coins)
{
    b.Line().Straight(length);
    // Keeps coins out of the first and last fifth, away from those of the neighbouring pieces.
    b.CoinRow(length * 0.2f, length * 0.8f, coins);
}

void Bonus(PieceBuilder& b)
{
    b.Line().Straight(90.0f);
    const float lane = b.HalfWidth() * 0.5f;
    for (int row = 0; row < 9; ++row)
    {
        // Nine rows from 12 to 76, 8 units apart, three coins in each: 27 in all.
        const float d = 12.0f + 8.0f * static_cast<float>(row);
        for (const float lateral : {-lane, 0.0f, lane})
        {
            b.Coin(d, lateral);
        }
    }
}

void Slope(PieceBuilder& b, float rise, float length)
{
    // Level run-in, matched by one at the end, so that slopes join other pieces flat. The piece is
    // 20 units longer than its slope.
    b.Line().Straight(10.0f);
    Segment slope;
    slope.length = length;
    slope.height = CentreLine::Smooth(rise);
    b.Line().Add(slope);
    b.Line().Straight(10.0f);
    // The row starts 2 units into the slope and ends 2 units before its end: 12 to 78 for a slope
    // of 70.
    b.CoinRow(12.0f, length + 8.0f, 5);
}

void Curve(PieceBuilder& b, float side, float degrees, float radius, int coins)
{
    b.Bend(side * degrees, radius);
    // Starts 2 units inside each end, so that two bends in a row do not put coins on the same
    // spot.
    b.CoinRow(2.0f, b.Length() - 2.0f, coins);
}

// Turns 270 or 360 degrees while climbing, then crosses over the road it came in on and comes down.
void Flyover(PieceBuilder& b, float side, float degrees, float extraRun)
{
    const float radius = b.Family().radius;
    // The whole climb happens in the bend, so the road is already at full height when it reaches
    // the crossing.
    b.Bend(side * degrees, radius, CentreLine::Smooth(c_Overpass));
    // Read before the next segments are added, as it marks where the bend ends for both coin rows.
    const float bendLength = b.Length();
    // Stays level until the lower road is behind it; coming down sooner would take away the room
    // for a car beneath.
    b.Line().Straight(extraRun);
    Segment down;
    down.length = 64.0f;
    // Undoes the climb exactly, so the piece ends at the height it began.
    down.height = CentreLine::Smooth(-c_Overpass);
    b.Line().Add(down);
    b.CoinRow(bendLength * 0.15f, bendLength * 0.85f, 8);
    b.CoinRow(bendLength + extraRun + 10.0f, b.Length() - 10.0f, 3);
}

// Run-up, kicker, gap and landing: 25 + 20 + 11 + 55, or 111 units. The two versions differ only
// in their coins.
void Jump(PieceBuilder& b, bool isBonus)
{
    constexpr float lipHeight = 2.2f;
    constexpr float approach = 25.0f;
    constexpr float kicker = 20.0f;
    constexpr float gap = 11.0f;
    constexpr float landing = 55.0f;
    b.Line().Straight(approach);
    Segment up;
    up.length = kicker;
    up.height = CentreLine::EaseIn(lipHeight);
    b.Line().Add(up);
    Segment air;
    air.length = gap;
    air.height = [](float t)
    {
        // Heights count from the start of the segment, so this falls from the lip back to 0 and
        // the landing is level with the run-up.
        return -lipHeight * t;
    };
    air.isGap = true;
    // The line through the gap is straight, so two steps describe it.
    air.steps = 2;
    b.Line().Add(air);
    b.Line().Straight(landing);
    b.CoinRow(6.0f, approach - 4.0f, 2);
    const float lip = approach + kicker;
    if (isBonus)
    {
        // Along the flight of a car leaving the lip at about 30 units a second.
        for (int i = 0; i < 6; ++i)
        {
            const float x = 3.0f + 4.5f * static_cast<float>(i);
            // The flight as a parabola from the lip, plus the coin height. The first coin, at x =
            // 3, is 3.75 up; the curve peaks near x = 18.5 at about 5.05, and the last, at x =
            // 25.5, is at 4.79.
            const float y = lipHeight + 0.2f * x - 0.0054f * x * x + c_CoinHeight;
            // Plain coordinates serve here because the piece runs straight along z. The lip is at
            // 45, so the last of these coins is at 70.5, already over the landing.
            b.CoinAt(Vec3{0.0f, y, lip + x}, 0.0f);
        }
        // From 78 to 105, past the last coin in the air, for a car that is back on the road.
        b.CoinRow(lip + gap + 22.0f, lip + gap + landing - 6.0f, 5);
    }
    else
    {
        b.CoinRow(lip + gap + 20.0f, lip + gap + landing - 8.0f, 3);
    }
}

void Bumps(PieceBuilder& b)
{
    constexpr int count = 4;
    constexpr float length = 64.0f;
    constexpr float height = 0.7f;
    b.Line().Straight(10.0f);
    Segment bumps;
    bumps.length = length;
    bumps.height = CentreLine::Bumps(count, height);
    // Twelve steps to each bump; too few would flatten the crests.
    bumps.steps = 48;
    b.Line().Add(bumps);
    b.Line().Straight(10.0f);
    for (int i = 0; i < count; ++i)
    {
        // The middle of each 16-unit bump: 18, 34, 50 and 66.
        b.Coin(10.0f + length * (2.0f * static_cast<float>(i) + 1.0f) / (2.0f * count), 0.0f);
    }
}

// A corkscrew: the road weaves left and right and rolls from one bank to the other.
void Screw(PieceBuilder& b)
{
    constexpr float bank = 32.0f;
    b.Line().Straight(8.0f);
    Segment in;
    in.length = 26.0f;
    // The three turns, -20, 40 and -20, add up to zero, so the piece leaves in the direction it
    // entered. Each roll ramp starts where the one before ended and the last returns to 0, which
    // keeps the surface free of steps and the exit level.
    in.turn = -20.0f;
    in.roll = CentreLine::Ramp(0.0f, bank);
    b.Line().Add(in);
    Segment flip;
    flip.length = 52.0f;
    flip.turn = 40.0f;
    flip.roll = CentreLine::Ramp(bank, -bank);
    b.Line().Add(flip);
    Segment out;
    out.length = 26.0f;
    out.turn = -20.0f;
    out.roll = CentreLine::Ramp(-bank, 0.0f);
    b.Line().Add(out);
    b.Line().Straight(8.0f);
    b.CoinRow(14.0f, b.Length() - 14.0f, 6);
}

// A fork: the road parts round an open island into two lanes that meet again.
void Fork(PieceBuilder& b)
{
    const float w = b.HalfWidth();
    const float island = b.Family().island;
    b.Line().Straight(10.0f);
    Segment open;
    open.length = 26.0f;
    open.islandWidth = CentreLine::Ramp(0.0f, island);
    // The outer edges move out by as much as the island does, so each lane keeps the width w. With
    // w = 8 and an island of 5, a lane covers 5 to 13 from the centre line.
    open.leftWidth = CentreLine::Ramp(w, w + island);
    open.rightWidth = CentreLine::Ramp(w, w + island);
    b.Line().Add(open);
    b.Line().Straight(40.0f);
    Segment close;
    close.length = 26.0f;
    close.islandWidth = CentreLine::Ramp(island, 0.0f);
    close.leftWidth = CentreLine::Ramp(w + island, w);
    close.rightWidth = CentreLine::Ramp(w + island, w);
    b.Line().Add(close);
    b.Line().Straight(10.0f);
    // Middle of a lane, 9 in that example. The coins run from 40 to 72, inside the full-width
    // stretch from 36 to 76, as the lanes are still moving apart before it.
    const float lane = island + w * 0.5f;
    b.CoinRow(40.0f, 72.0f, 4, -lane);
    b.CoinRow(40.0f, 72.0f, 4, lane);
}

void Oval(PieceBuilder& b, float side)
{
    const float radius = b.Family().radius;
    b.Bend(side * 90.0f, radius);
    // Sets the exit 20 units further to the side than a plain half turn would: two radii plus 20
    // from the entry.
    b.Line().Straight(20.0f);
    b.Bend(side * 90.0f, radius);
    b.CoinRow(4.0f, b.Length() - 4.0f, 7);
}

// The straight between two ovals, with its coins in a slalom.
void OvalPlacer(PieceBuilder& b)
{
    b.Line().Straight(50.0f);
    const float lane = b.HalfWidth() * 0.45f;
    for (int i = 0; i < 5; ++i)
    {
        // Coins at 8, 16.5, 25, 33.5 and 42, starting on the left.
        b.Coin(8.0f + 8.5f * static_cast<float>(i), (i % 2 == 0 ? -lane : lane));
    }
}

void Bank(PieceBuilder& b, float side)
{
    constexpr float bank = 22.0f;
    // For side = 1 the roll is -22 and for side = -1 it is 22; both ramps use it, so the road ends
    // level.
    const float roll = -side * bank; // a right-hand bank lowers the right edge
    b.Line().Straight(8.0f);
    Segment in;
    in.length = 26.0f;
    in.roll = CentreLine::Ramp(0.0f, roll);
    b.Line().Add(in);
    b.Line().Straight(36.0f);
    Segment out;
    out.length = 26.0f;
    out.roll = CentreLine::Ramp(roll, 0.0f);
    b.Line().Add(out);
    b.Line().Straight(8.0f);
    // On the low side, where a car drifts.
    b.CoinRow(24.0f, 78.0f, 5, side * b.HalfWidth() * 0.4f);
}

// The road narrows from one side to a single lane and opens again.
void WidthChange(PieceBuilder& b, float side)
{
    const float w = b.HalfWidth();
    // A tenth of the half width stays on the closing side. With w = 8 the road shrinks from 16 to
    // 8.8 units.
    const float narrow = w * 0.1f;
    Segment in;
    in.length = 22.0f;
    Segment out;
    out.length = 22.0f;
    if (side < 0.0f)
    {
        // The side names the part that remains, so for -1 it is the right edge that comes in. The
        // other edge keeps its full width.
        in.rightWidth = CentreLine::Ramp(w, narrow);
        out.rightWidth = CentreLine::Ramp(narrow, w);
    }
    else
    {
        in.leftWidth = CentreLine::Ramp(w, narrow);
        out.leftWidth = CentreLine::Ramp(narrow, w);
    }
    b.Line().Straight(8.0f);
    b.Line().Add(in);
    b.Line().Straight(40.0f);
    b.Line().Add(out);
    b.Line().Straight(8.0f);
    // Centred on what is left of the road: with w = 8 it covers -8 to 0.8 for side -1, and the
    // coins go at -3.6.
    b.CoinRow(34.0f, 74.0f, 4, side * (w - narrow) * 0.5f);
}

// Barriers from alternate sides make the car weave.
void Walls(PieceBuilder& b)
{
    const float w = b.HalfWidth();
    b.Line().Straight(100.0f);
    // Each barrier closes half the road, so the gap is as wide as half the road.
    const float reach = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        // Barriers at 22, 50 and 78, on the left, right and left.
        const float d = 22.0f + 28.0f * static_cast<float>(i);
        const bool isLeft = i % 2 == 0;
        if (isLeft)
        {
            b.Barrier(d, -w, reach, 1.6f, 1.6f);
        }
        else
        {
            b.Barrier(d, -reach, w, 1.6f, 1.6f);
        }
        // Middle of the open half, so the coin shows the way through: with w = 8 a barrier on the
        // left puts it at +4.
        const float gapCentre = isLeft ? (reach + w) * 0.5f : -(reach + w) * 0.5f;
        b.Coin(d, gapCentre);
    }
    // Leads the car back to the middle before the next piece.
    b.Coin(92.0f, 0.0f);
}

// A crank: a sharp jog to the left and back.
void Crank(PieceBuilder& b)
{
    const float radius = b.Family().crankRadius;
    b.Line().Straight(6.0f);
    // The two bends cancel, so the heading is unchanged at the exit, which lies two radii plus 8
    // to the left.
    b.Bend(-90.0f, radius);
    b.Line().Straight(8.0f);
    b.Bend(90.0f, radius);
    b.Line().Straight(6.0f);
    b.CoinRow(6.0f, b.Length() - 6.0f, 5);
}

// The finish: the road widens into a walled pad under a gate, with room for a car to spin to a halt.
void Goal(PieceBuilder& b)
{
    constexpr float padHalfWidth = 16.0f;
    constexpr float gateDistance = 9.0f;
    constexpr float gateHeight = 7.0f;
    const float w = b.HalfWidth();
    // Switched on whatever the family, before any segment is added, so that the whole finish is
    // walled. It need not be put back, as nothing follows.
    b.Line().SetWalls(true);
    Segment widen;
    widen.length = 14.0f;
    widen.leftWidth = CentreLine::Ramp(w, padHalfWidth);
    widen.rightWidth = CentreLine::Ramp(w, padHalfWidth);
    b.Line().Add(widen);
    b.Line().Straight(66.0f);
    // Closes the far end: the line is 80 long, and a barrier 1.6 deep at 79 covers 78.2 to 79.8,
    // just inside the piece.
    b.Barrier(b.Length() - 1.0f, -padHalfWidth, padHalfWidth, 1.6f, 2.2f);

    const TrackSample gate = b.Line().At(gateDistance);
    // The pillars are 1.4 wide, so their inner faces are at 16.7, clear of the pad's 16.
    const float pillarOffset = padHalfWidth + 1.4f;
    for (const float side : {-1.0f, 1.0f})
    {
        b.Barrier(gateDistance, side * pillarOffset - 0.7f, side * pillarOffset + 0.7f, 1.4f,
                  gateHeight + 1.2f);
    }
    TrackPieceShape& shape = b.Shape();
    // Given no collider, so the banner, line and beam are only drawn.
    TrackMeshBuilder decor(shape.decor);
    // A chequered banner across the top of the gate and a chequered line on the road.
    constexpr int squares = 16;
    const float span = 2.0f * pillarOffset;
    for (int i = 0; i < squares; ++i)
    {
        for (int row = 0; row < 2; ++row)
        {
            const Color4 colour =
                (i + row) % 2 == 0 ? Color4{0.95f, 0.95f, 0.97f} : Color4{0.05f, 0.05f, 0.08f};
            const float x0 = -pillarOffset + span * static_cast<float>(i) / squares;
            const float x1 = x0 + span / squares;
            const float y0 = gateHeight + static_cast<float>(row) * 0.6f;
            const Vec3 facing = -gate.forward;
            // 0.7 before the gate, while the beam's front face is at 0.6, so the banner is not
            // buried in it. It faces the arriving car.
            const Vec3 front = gate.position - gate.forward * 0.7f;
            decor.FlatQuad(front + Vec3{x0, y0, 0.0f}, front + Vec3{x1, y0, 0.0f},
                           front + Vec3{x1, y0 + 0.6f, 0.0f}, front + Vec3{x0, y0 + 0.6f, 0.0f}, facing,
                           colour, false);
            const float lineX0 = -padHalfWidth + 2.0f * padHalfWidth * static_cast<float>(i) / squares;
            const float lineX1 = lineX0 + 2.0f * padHalfWidth / squares;
            const float z0 = gateDistance - 1.0f + static_cast<float>(row);
            // Lifted 0.03 off the road to avoid flicker. The two rows cover 8 to 10 along the
            // piece.
            decor.FlatQuad(Vec3{lineX0, 0.03f, z0}, Vec3{lineX1, 0.03f, z0}, Vec3{lineX1, 0.03f, z0 + 1.0f},
                           Vec3{lineX0, 0.03f, z0 + 1.0f}, Axis::Up, colour, false);
        }
    }
    const Vec3 beamCentre = gate.position + Vec3{0.0f, gateHeight + 0.6f, 0.0f};
    decor.Box(beamCentre, Axis::Right, Axis::Up, Axis::Forward, Vec3{pillarOffset, 0.75f, 0.6f},
              b.Family().style.wallHigh, b.Family().style.wallLow, false);
    shape.hasGoalVolume = true;
    shape.goalVolume.centre = gate.position + Vec3{0.0f, 3.0f, 0.0f};
    // Two units deep round the gate, the same 8 to 10 as the line on the road, and from the road
    // up to 6, below the beam.
    shape.goalVolume.halfSize = Vec3{padHalfWidth, 3.0f, 1.0f};
}

// The recipes by base name, built on the first call and kept. The keys are literals, so the views
// stay valid, and a key must match the text of TrackFamily::BaseName exactly or Make takes its
// fallback.
const std::map<std::string_view, ShapeFunction>& Shapes()
{
    static const std::map<std::string_view, ShapeFunction> shapes = {
        {"Goal",
         [](PieceBuilder& b)
         {
             Goal(b);
         }},
        {"ST",
         [](PieceBuilder& b)
         {
             Straight(b, 60.0f, 3);
         }},
        {"ST_SHORT",
         [](PieceBuilder& b)
         {
             Straight(b, 30.0f, 2);
         }},
        {"ST_BONUS",
         [](PieceBuilder& b)
         {
             Bonus(b);
         }},
        {"ST_EASY_BONUS",
         [](PieceBuilder& b)
         {
             Straight(b, 70.0f, 10);
         }},
        {"SLOPE_UP",
         [](PieceBuilder& b)
         {
             Slope(b, 9.0f, 70.0f);
         }},
        {"SLOPE_DOWN",
         [](PieceBuilder& b)
         {
             Slope(b, -9.0f, 70.0f);
         }},
        {"L45",
         [](PieceBuilder& b)
         {
             Curve(b, -1.0f, 45.0f, b.Family().radius, 3);
         }},
        {"L90",
         [](PieceBuilder& b)
         {
             Curve(b, -1.0f, 90.0f, b.Family().radius, 5);
         }},
        {"L180",
         [](PieceBuilder& b)
         {
             Curve(b, -1.0f, 180.0f, b.Family().radius, 7);
         }},
        {"L270",
         [](PieceBuilder& b)
         {
             // The exit road crosses the entry road one radius into its level run. Adding the half
             // width and 6 more carries it past the edge of the road below before it comes down.
             Flyover(b, -1.0f, 270.0f, b.Family().radius + b.HalfWidth() + 6.0f);
         }},
        {"R45",
         [](PieceBuilder& b)
         {
             Curve(b, 1.0f, 45.0f, b.Family().radius, 3);
         }},
        {"R90",
         [](PieceBuilder& b)
         {
             Curve(b, 1.0f, 90.0f, b.Family().radius, 5);
         }},
        {"R180",
         [](PieceBuilder& b)
         {
             Curve(b, 1.0f, 180.0f, b.Family().radius, 7);
         }},
        {"R270",
         [](PieceBuilder& b)
         {
             Flyover(b, 1.0f, 270.0f, b.Family().radius + b.HalfWidth() + 6.0f);
         }},
        {"JUMP",
         [](PieceBuilder& b)
         {
             Jump(b, false);
         }},
        {"JUMP_BONUS",
         [](PieceBuilder& b)
         {
             Jump(b, true);
         }},
        {"ST_BUMP",
         [](PieceBuilder& b)
         {
             Bumps(b);
         }},
        {"ST_SCREW",
         [](PieceBuilder& b)
         {
             Screw(b);
         }},
        {"ST_LOOP",
         [](PieceBuilder& b)
         {
             // A full circle ends above its own start, facing forward. The bend reaches one radius
             // plus a half width ahead, so this run clears it by another half width.
             Flyover(b, -1.0f, 360.0f, b.Family().radius + 2.0f * b.HalfWidth());
         }},
        {"ST_WAKARE",
         [](PieceBuilder& b)
         {
             Fork(b);
         }},
        {"L180_OVAL",
         [](PieceBuilder& b)
         {
             Oval(b, -1.0f);
         }},
        {"R180_OVAL",
         [](PieceBuilder& b)
         {
             Oval(b, 1.0f);
         }},
        {"OVAL_PLACER",
         [](PieceBuilder& b)
         {
             OvalPlacer(b);
         }},
        {"L90_W",
         [](PieceBuilder& b)
         {
             Curve(b, -1.0f, 90.0f, b.Family().wideRadius, 6);
         }},
        {"R90_W",
         [](PieceBuilder& b)
         {
             Curve(b, 1.0f, 90.0f, b.Family().wideRadius, 6);
         }},
        {"ST_BANK",
         [](PieceBuilder& b)
         {
             Bank(b, -1.0f);
         }},
        {"ST_BANK_R",
         [](PieceBuilder& b)
         {
             Bank(b, 1.0f);
         }},
        {"W_CHANGE",
         [](PieceBuilder& b)
         {
             WidthChange(b, -1.0f);
         }},
        {"W_CHANGE_R",
         [](PieceBuilder& b)
         {
             WidthChange(b, 1.0f);
         }},
        {"ST_WALL",
         [](PieceBuilder& b)
         {
             Walls(b);
         }},
        {"ST_CRANK",
         [](PieceBuilder& b)
         {
             Crank(b);
         }},
        {"ST_ELV_UP",
         [](PieceBuilder& b)
         {
             // A longer climb than SLOPE_UP: 14 over 96 against 9 over 70, on average a little
             // steeper as well.
             Slope(b, 14.0f, 96.0f);
         }},
        {"ST_ELV_DOWN",
         [](PieceBuilder& b)
         {
             Slope(b, -14.0f, 96.0f);
         }},
    };
    return shapes;
}

} // namespace

namespace TrackCatalog
{

TrackPieceShape Make(EnCourseParts kind)
{
    const TrackFamily& family = TrackFamily::Of(kind);
    PieceBuilder builder(kind, family);
    const auto& shapes = Shapes();
    // Looked up by base name, as the family has already been taken from the kind.
    if (const auto found = shapes.find(TrackFamily::BaseName(kind)); found != shapes.end())
    {
        found->second(builder);
    }
    else
    {
        // A kind with no recipe becomes a bare 60-unit straight without coins, so the caller still
        // gets a piece with a valid exit.
        builder.Line().Straight(60.0f);
    }
    return builder.Finish();
}

} // namespace TrackCatalog

} // namespace fr
