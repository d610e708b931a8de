/*
 * Holds one fixed set of sizes, wall flags and colours per family and maps a piece kind to its set
 * by the spelling of the kind's enum name. The sets are built together on the first lookup and
 * then shared by reference. Of and BaseName test the same prefixes, so a new prefix has to go into
 * both.
 */
#include "content/course/TrackFamily.h"

namespace fr
{
namespace
{

// Starts from the struct's defaults, so a case lists just what differs: Plain keeps them all,
// Middle leaves hasBendWalls true, and Hard leaves the wall colours alone.
TrackFamily MakeFamily(TrackFamily::EnKind kind)
{
    TrackFamily family;
    family.kind = kind;
    switch (kind)
    {
    case TrackFamily::EnKind::Plain:
        break;
    case TrackFamily::EnKind::Middle:
        family.halfWidth = 5.0f;
        family.radius = 21.0f;
        family.wideRadius = 42.0f;
        family.crankRadius = 13.0f;
        family.island = 4.0f;
        family.hasWalls = false;
        family.style.roadEdge = Color4::FromHex(0x7a5cc0);
        family.style.roadInner = Color4::FromHex(0x211842);
        family.style.roadCentre = Color4::FromHex(0x33275e);
        family.style.roadSide = Color4::FromHex(0x1b1534);
        family.style.wallLow = Color4::FromHex(0x3a2a6e);
        family.style.wallHigh = Color4::FromHex(0x9a7be0);
        break;
    case TrackFamily::EnKind::Hard:
        family.halfWidth = 3.8f;
        family.radius = 19.0f;
        family.wideRadius = 40.0f;
        family.crankRadius = 13.0f;
        family.island = 3.0f;
        family.hasWalls = false;
        family.hasBendWalls = false;
        family.style.roadEdge = Color4::FromHex(0x3f8c9c);
        family.style.roadInner = Color4::FromHex(0x112a33);
        family.style.roadCentre = Color4::FromHex(0x1b4250);
        family.style.roadSide = Color4::FromHex(0x10242b);
        break;
    }
    return family;
}

} // namespace

const TrackFamily& TrackFamily::Get(EnKind kind)
{
    // The kind is the index into this list, so the order must match EnKind.
    static const TrackFamily families[] = {MakeFamily(EnKind::Plain), MakeFamily(EnKind::Middle),
                                           MakeFamily(EnKind::Hard)};
    return families[static_cast<int>(kind)];
}

const TrackFamily& TrackFamily::Of(EnCourseParts kind)
{
    const std::string_view name = EnumNames<EnCourseParts>::c_Names[static_cast<std::size_t>(kind)];
    if (name.starts_with("M_"))
    {
        return Get(EnKind::Middle);
    }
    if (name.starts_with("H_"))
    {
        return Get(EnKind::Hard);
    }
    return Get(EnKind::Plain);
}

std::string_view TrackFamily::BaseName(EnCourseParts kind)
{
    const std::string_view name = EnumNames<EnCourseParts>::c_Names[static_cast<std::size_t>(kind)];
    if (name.starts_with("M_") || name.starts_with("H_"))
    {
        // Both prefixes are two characters long, so "H_L90" gives "L90".
        return name.substr(2);
    }
    return name;
}

} // namespace fr
