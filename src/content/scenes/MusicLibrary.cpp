/*
 * Works as a small cache polled once a frame. Request starts a decode under a track's name or
 * finds the one already there, Take turns its future into a clip or null, and OnUpdate puts the
 * result into the sound manager's settings. OnCreate starts decoding without a manager, while
 * OnUpdate does nothing until one is set. Workers receive only a copied path, so m_pending needs
 * no lock.
 */
#include "content/scenes/MusicLibrary.h"

#include "engine/audio/AudioClip.h"
#include "game/audio/AudioManager.h"
#include "game/data/GameParam.h"

namespace fr
{
namespace
{

constexpr const char* c_MenuTrack = "Menu";

bool IsReady(const std::shared_future<std::shared_ptr<const AudioClip>>& clip)
{
    // A zero wait polls without blocking. It relies on std::launch::async in Request: a deferred
    // task would never report ready.
    return clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

MusicLibrary::PendingClip& MusicLibrary::Request(const std::string& name)
{
    auto it = m_pending.find(name);
    if (it == m_pending.end())
    {
        const std::filesystem::path path = m_bgmFolder / (name + ".ogg");
        it = m_pending.emplace(name, std::async(std::launch::async, [path] { return AudioClip::Load(path); }).share())
                 .first;
    }
    return it->second;
}

std::shared_ptr<const AudioClip> MusicLibrary::Take(const std::string& name, bool isNeededNow)
{
    PendingClip& pending = Request(name);
    if (!isNeededNow && !IsReady(pending))
    {
        return nullptr;
    }
    // Blocks while the decode is still running. The future is shared, so get may be called again
    // and gives the same clip.
    return pending.get();
}

EnBgm MusicLibrary::CurrentCourseBgm() const
{
    const LevelSettingsCourses* course = GameParam::Instance().GetCurrentCourseSetting();
    return course != nullptr ? course->bgm : EnBgm::TokyoNight;
}

void MusicLibrary::OnCreate()
{
    Request(c_MenuTrack);
    Request(ToString(CurrentCourseBgm()));
}

void MusicLibrary::OnUpdate()
{
    AudioManager* manager = m_manager.Get();
    if (manager == nullptr)
    {
        return;
    }
    AudioManager::Settings& settings = manager->GetSettings();
    // The machine starts a track only from its waiting phase.
    const bool isStarting = manager->GetBgmPhase() == AudioManager::EnBgmPhase::Wait;
    const AudioManager::EnBgmState state = manager->GetBgmState();
    if (!settings.m_MenuBgm)
    {
        settings.m_MenuBgm = Take(c_MenuTrack, isStarting && state == AudioManager::EnBgmState::Menu);
    }
    const EnBgm bgm = CurrentCourseBgm();
    const auto slot = static_cast<std::size_t>(bgm);
    // Other courses' tracks go; a speaker fading one out keeps it alive until it stops.
    for (std::size_t i = 0; i < settings.m_GameBgm.size(); ++i)
    {
        if (i != slot)
        {
            settings.m_GameBgm[i].reset();
        }
    }
    const std::string current = ToString(bgm);
    // If the course changes during a decode, the old entry survives until a later frame finds it
    // ready. Returning to a course whose entry was erased decodes its track anew.
    for (auto it = m_pending.begin(); it != m_pending.end();)
    {
        // A decode still running is left to finish: dropping it would wait for it.
        const bool isKept = it->first == c_MenuTrack || it->first == current || !IsReady(it->second);
        it = isKept ? std::next(it) : m_pending.erase(it);
    }
    if (slot < settings.m_GameBgm.size() && !settings.m_GameBgm[slot])
    {
        settings.m_GameBgm[slot] = Take(current, isStarting && state == AudioManager::EnBgmState::Game);
    }
}

} // namespace fr
