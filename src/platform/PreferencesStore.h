#pragma once

#include <string_view>

namespace fr
{

// The persistent store of 32-bit integers under string keys. Values set stay in memory until
// Save(), which brings the permanent copy up to date with every value in one all-or-nothing
// step.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // Writes every value not yet written; false (already reported in the log) when the write
    // failed, and the next save tries again.
    virtual bool Save() = 0;
};

} // namespace fr
