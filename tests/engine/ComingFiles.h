#pragma once

#include "engine/core/LateFiles.h"

namespace fr
{

// While it lives, more files are said to be coming (LateFiles), as on the web before the music
// has arrived; at its end the last has come, so the next test finds none on their way.
class ComingFiles
{
public:
    ComingFiles() { LateFiles::Expect(); }
    ~ComingFiles() { LateFiles::Arrive(true); }
    ComingFiles(const ComingFiles&) = delete;
    ComingFiles& operator=(const ComingFiles&) = delete;

    // One file has come; more are still coming.
    void OneArrived() { LateFiles::Arrive(false); }
    // The last has come: none are coming any more.
    void LastArrived() { LateFiles::Arrive(true); }
};

} // namespace fr
