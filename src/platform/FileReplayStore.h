#pragma once

#include "platform/ReplayStore.h"

#include <filesystem>

namespace fr
{

// The replay store as files in the folder "replays" of the data folder. A write goes to a
// temporary file beside the target, is flushed to the disk and renamed over it.
class FileReplayStore : public ReplayStore
{
public:
    static constexpr const char* FolderName = "replays";
    // No file of the store is larger; a bigger one is not read.
    static constexpr std::size_t MaxFileBytes = 8u << 20;

    explicit FileReplayStore(const std::filesystem::path& dataFolder);

    const std::filesystem::path& GetFolder() const { return m_folder; }

    std::optional<std::string> Read(std::string_view name) const override;
    bool Write(std::string_view name, std::string_view bytes) override;
    std::string KeepAside(std::string_view name) override;
    std::optional<ReplayFileStamp> Stamp(std::string_view name) const override;

private:
    std::filesystem::path m_folder;
};

} // namespace fr
