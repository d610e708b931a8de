#pragma once

namespace fr
{

// Files that reach the game's folders after it has started: the web build fetches the music and
// the regular face while the title is already up (web/loading.js). While more are coming, a file
// that is not there is no fault yet: whoever reads one skips it quietly and looks again once the
// generation has moved on. Once none are coming, a missing file is missing and is reported.
namespace LateFiles
{

// More files will come; said before the session starts.
void Expect();
// One has come (or could not be fetched, which the fetcher reports); with isLast, none are
// coming any more.
void Arrive(bool isLast);
bool AreComing();
// Moves on with every arrival, so that a reader that lacked a file knows when to look again.
unsigned GetGeneration();

} // namespace LateFiles

} // namespace fr
