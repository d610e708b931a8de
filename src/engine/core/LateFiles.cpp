#include "engine/core/LateFiles.h"

namespace fr::LateFiles
{
namespace
{

// The game's folders are the process's, and so are the files still to come into them.
struct ArrivalState
{
    bool isComing = false;
    unsigned generation = 0;
};

ArrivalState& State()
{
    static ArrivalState state;
    return state;
}

} // namespace

void Expect()
{
    State().isComing = true;
}

void Arrive(bool isLast)
{
    ++State().generation;
    if (isLast)
    {
        State().isComing = false;
    }
}

bool AreComing()
{
    return State().isComing;
}

unsigned GetGeneration()
{
    return State().generation;
}

} // namespace fr::LateFiles
