#pragma once

#include "engine/scene/Component.h"
#include "game/data/LevelEnums.h"

#include <filesystem>
#include <future>
#include <map>
#include <memory>

namespace fr
{

class AudioClip;
class AudioManager;

// Hands the sound manager its music without holding every track in memory: the menu track and
// the current course's track are decoded on worker threads as soon as they may be needed, and a
// course track is let go once another course is current. When the music machine is about to
// start a track that is still decoding, the frame waits for it, so the music never starts silent.
class MusicLibrary : public Component
{
public:
    explicit MusicLibrary(std::filesystem::path bgmFolder) : m_bgmFolder(std::move(bgmFolder)) {}

    void SetManager(AudioManager* manager) { m_manager.Reset(manager); }

    void OnCreate() override;
    void OnUpdate() override;

private:
    using PendingClip = std::shared_future<std::shared_ptr<const AudioClip>>;

    PendingClip& Request(const std::string& name);
    // The clip when it is decoded, or at once when isNeededNow.
    std::shared_ptr<const AudioClip> Take(const std::string& name, bool isNeededNow);
    EnBgm CurrentCourseBgm() const;

    std::filesystem::path m_bgmFolder;
    Ref<AudioManager> m_manager;
    std::map<std::string, PendingClip> m_pending;
};

} // namespace fr
