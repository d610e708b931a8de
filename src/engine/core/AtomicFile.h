#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace fr
{

// Writes a file whole or not at all, for every file the game writes out in one piece
// (screenshots, state dumps, scripts, replays, caches, settings).
namespace AtomicFile
{

// Makes bytes the whole content of the file at path. They go to a temporary file of their own
// beside it (PATH.<process>-<n>.tmp), each write checked, flushed to the disk, closed and renamed
// over path, so that a reader sees the old file or the new one and never a part. A file that was
// there keeps its permissions; a symbolic link keeps pointing at the file it names, which is
// what is replaced. On any failure the temporary file is removed, the old file is left as it
// was, and the failure says why: "PATH cannot be written (No space left on device)", "PATH
// cannot be replaced (Permission denied)". A device or a pipe that is read (/dev/stdout, a FIFO
// with a reader) cannot be replaced: it is written in place, every write checked. A named pipe
// that nobody reads is replaced by the file, never waited on.
Result<void> Write(const std::filesystem::path& path, std::string_view bytes);

} // namespace AtomicFile

} // namespace fr
