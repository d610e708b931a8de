#pragma once

#include "engine/render/GlShaders.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fr
{

// Linked programs kept in a folder between runs, so that a start skips the driver's shader
// compiler (on a software rasteriser the largest part of start-up's time and heap). A file is
// used only when it is whole and was written for the same source by the same driver; any other
// file (damaged, cut short, from another driver or an older game) is said in the log and
// replaced by a fresh compile. Needs a current GL context.
class GlProgramCache
{
public:
    // Largest file read back: programs are a few kilobytes.
    static constexpr std::size_t MaxFileBytes = 4u << 20;

    // Without a folder, or on a driver that cannot hand out program binaries, every program is
    // compiled and nothing is written.
    explicit GlProgramCache(std::filesystem::path folder);

    bool IsUsed() const { return !m_folder.empty(); }

    // The program for source under versionLine: from the folder when a good file is there,
    // otherwise compiled and then stored. Fails with the driver's reason when it cannot be compiled.
    Result<unsigned int> Build(const ShaderSource& source, const char* versionLine);

    // Whether the folder holds a sound file for every source under versionLine (the driver
    // still has the last word when a program is read).
    bool HoldsAll(const std::vector<ShaderSource>& sources, const char* versionLine) const;

    // The file that keeps source's program under versionLine on this driver.
    std::filesystem::path FileFor(const ShaderSource& source, const char* versionLine) const;

private:
    struct Kept;
    // The file's binary when it is whole and made for this source and driver; otherwise why not
    // (empty when the file is missing).
    std::optional<Kept> Read(const std::filesystem::path& file, std::uint64_t sourceHash,
                             std::string& why) const;
    // 0 when the file is missing or cannot be used (said in the log unless it is missing).
    unsigned int Load(const std::filesystem::path& file, std::uint64_t sourceHash) const;
    void Store(unsigned int program, const std::filesystem::path& file, std::uint64_t sourceHash);

    std::filesystem::path m_folder;
    // The driver's vendor, renderer and version: a binary is only good for the one that made it.
    std::string m_driver;
    bool m_isStoreFailureReported = false;
};

} // namespace fr
