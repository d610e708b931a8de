#include "game/data/GameServices.h"

#include <cstdint>
#include <map>
#include <string>

namespace fr
{
namespace
{

class MemoryStore : public PreferencesStore
{
public:
    int GetInt(std::string_view key, int defaultValue) const override
    {
        const auto it = m_values.find(key);
        return it != m_values.end() ? it->second : defaultValue;
    }
    bool HasKey(std::string_view key) const override { return m_values.find(key) != m_values.end(); }
    void SetInt(std::string_view key, int value) override { m_values[std::string(key)] = value; }
    bool Save() override { return true; }

private:
    // std::less<> lets find() compare a string_view with the keys directly, without building a
    // std::string for each lookup.
    std::map<std::string, int, std::less<>> m_values;
};

class MemoryReplays : public ReplayStore
{
public:
    std::optional<std::string> Read(std::string_view name) const override
    {
        const auto it = m_files.find(name);
        return it != m_files.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    bool Write(std::string_view name, std::string_view bytes) override
    {
        m_files[std::string(name)] = std::string(bytes);
        // Each write is told apart by its number, as a file's time tells writes apart.
        m_writes[std::string(name)] = ++m_writeCount;
        return true;
    }
    std::optional<ReplayFileStamp> Stamp(std::string_view name) const override
    {
        const auto it = m_files.find(name);
        if (it == m_files.end())
        {
            return std::nullopt;
        }
        const auto writes = m_writes.find(name);
        // Two writes of equal size still give different stamps, because the write number moves on,
        // say from 1 to 2.
        return ReplayFileStamp{it->second.size(), writes != m_writes.end() ? writes->second : 0, 0};
    }
    std::string KeepAside(std::string_view name) override
    {
        const auto it = m_files.find(name);
        if (it == m_files.end())
        {
            return std::string();
        }
        std::string kept = std::string(name) + ".damaged";
        // Inserting into a std::map leaves other iterators valid, so the old entry can still be
        // erased through it. An earlier copy kept under the same name is replaced.
        m_files[kept] = std::move(it->second);
        m_files.erase(it);
        return kept;
    }
    void Clear() { m_files.clear(); }

private:
    std::map<std::string, std::string, std::less<>> m_files;
    std::map<std::string, std::int64_t, std::less<>> m_writes;
    // Clear() leaves this running, so a run written afterwards gets a number no earlier write had.
    std::int64_t m_writeCount = 0;
};

class SilentAnalytics : public Analytics
{
public:
    void CustomEvent(std::string_view, const AnalyticsValues&) override {}
    void LevelComplete(int) override {}
};

class StillVibrator : public Vibrator
{
public:
    void Vibrate(int) override {}
};

// English, the default package identifier, and no browser to hand addresses to.
class OfflineAppServices : public AppServices
{
public:
    std::string GetSystemLanguage() const override { return "en"; }
    std::string GetPackageIdentifier() const override { return "org.fingertiprally.game"; }
    bool OpenUrl(std::string_view) override { return false; }
};

struct Fallbacks
{
    MemoryStore store;
    SilentAnalytics analytics;
    StillVibrator vibrator;
    OfflineAppServices appServices;
    MemoryReplays replays;
};

Fallbacks& Quiet()
{
    static Fallbacks fallbacks;
    return fallbacks;
}

GameServices& Current()
{
    // Quiet() is built while this initialiser runs, so it is destroyed after the set that points
    // into it.
    static GameServices services{
        &Quiet().store, &Quiet().analytics, &Quiet().vibrator, &Quiet().appServices, "", &Quiet().replays};
    return services;
}

} // namespace

const GameServices& GameServices::Get()
{
    return Current();
}

void GameServices::Set(const GameServices& services)
{
    // Every unset service goes back to its quiet stand-in, so nothing points at a service gone.
    GameServices& current = Current();
    current.preferences = services.preferences != nullptr ? services.preferences : &Quiet().store;
    current.analytics = services.analytics != nullptr ? services.analytics : &Quiet().analytics;
    current.vibrator = services.vibrator != nullptr ? services.vibrator : &Quiet().vibrator;
    current.appServices = services.appServices != nullptr ? services.appServices : &Quiet().appServices;
    // The stand-in forgets the runs of whoever used it before.
    if (services.replays == nullptr)
    {
        Quiet().replays.Clear();
    }
    current.replays = services.replays != nullptr ? services.replays : &Quiet().replays;
    current.levelSettingsPath = services.levelSettingsPath;
    current.levelSettings = services.levelSettings;
}

} // namespace fr
