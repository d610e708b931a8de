#pragma once

#include "platform/PreferencesStore.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fr::test
{

// A preferences store held in memory that remembers the order of reads and writes, for tests of code
// that saves and loads. Values set before Save() count as stored, as with the real store's cache.
class MemoryPreferencesStore : public PreferencesStore
{
public:
    int GetInt(std::string_view key, int defaultValue) const override
    {
        m_ReadKeys.emplace_back(key);
        const auto found = m_Values.find(std::string(key));
        return found == m_Values.end() ? defaultValue : found->second;
    }

    bool HasKey(std::string_view key) const override { return m_Values.count(std::string(key)) != 0; }

    void SetInt(std::string_view key, int value) override
    {
        m_WrittenKeys.emplace_back(key);
        m_Values[std::string(key)] = value;
    }

    bool Save() override
    {
        ++m_SaveCount;
        return m_isSaveSucceeding;
    }

    // Puts a value in place without recording it as a write.
    void Preset(const std::string& key, int value) { m_Values[key] = value; }
    int Value(const std::string& key) const { return m_Values.at(key); }
    const std::map<std::string, int>& Values() const { return m_Values; }

    const std::vector<std::string>& ReadKeys() const { return m_ReadKeys; }
    const std::vector<std::string>& WrittenKeys() const { return m_WrittenKeys; }
    void ClearLog()
    {
        m_ReadKeys.clear();
        m_WrittenKeys.clear();
    }

    int SaveCount() const { return m_SaveCount; }
    void SetIsSaveSucceeding(bool isSucceeding) { m_isSaveSucceeding = isSucceeding; }

private:
    std::map<std::string, int> m_Values;
    mutable std::vector<std::string> m_ReadKeys;
    std::vector<std::string> m_WrittenKeys;
    int m_SaveCount = 0;
    bool m_isSaveSucceeding = true;
};

} // namespace fr::test
