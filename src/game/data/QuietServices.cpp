/*
 * Completes a set of game services: Fill copies the given set and puts an in-process fallback
 * wherever one of five pointers is null. The fallbacks sit in one Stores object owned by
 * QuietServices, so the pointers handed out are valid only while it lives. Preferences and replays
 * are held in maps, shared by repeated Fill calls and gone with the owner. The other fallbacks do
 * nothing or give fixed answers.
 */
#include "game/data/QuietServices.h"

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
    // std::less<> lets find compare a string_view directly, without building a string for each
    // lookup.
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
        // The write number changes the stamp even when new bytes have the same length as the old.
        // A copy made by KeepAside has no entry in m_writes unless its name was written directly,
        // so its number is 0.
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
        // Inserting into a std::map leaves iterators valid, so `it` can still be moved from and
        // erased afterwards. An earlier copy under the same ".damaged" name is overwritten.
        m_files[kept] = std::move(it->second);
        m_files.erase(it);
        return kept;
    }

private:
    std::map<std::string, std::string, std::less<>> m_files;
    std::map<std::string, std::int64_t, std::less<>> m_writes;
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

} // namespace

struct QuietServices::Stores
{
    MemoryStore store;
    SilentAnalytics analytics;
    StillVibrator vibrator;
    OfflineAppServices appServices;
    MemoryReplays replays;
};

QuietServices::QuietServices() : m_stores(std::make_unique<Stores>())
{
}

// Defaulted here and not in the class because deleting through the unique_ptr needs the complete
// Stores type.
QuietServices::~QuietServices() = default;

GameServices QuietServices::Fill(const GameServices& given)
{
    // Starting from a copy carries over whatever else the set holds and leaves the caller's own
    // set unchanged.
    GameServices services = given;
    Stores& quiet = *m_stores;
    services.preferences = given.preferences != nullptr ? given.preferences : &quiet.store;
    services.analytics = given.analytics != nullptr ? given.analytics : &quiet.analytics;
    services.vibrator = given.vibrator != nullptr ? given.vibrator : &quiet.vibrator;
    services.appServices = given.appServices != nullptr ? given.appServices : &quiet.appServices;
    services.replays = given.replays != nullptr ? given.replays : &quiet.replays;
    return services;
}

} // namespace fr
