/*
 * Accepts an SDK key only after a shape check, so the stored key is either empty or well formed.
 */
#include "platform/ads/AdSettings.h"

#include <algorithm>
#include <cctype>

namespace fr
{
bool AdSettings::IsWellFormedSdkKey(const std::string& key)
{
    // The cast matters because isalnum has undefined behaviour for a negative char.
    return key.size() == SdkKeyLength &&
           std::all_of(key.begin(), key.end(),
                       [](char c)
                       { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; });
}

bool AdSettings::SetSdkKey(std::string key)
{
    if (!IsWellFormedSdkKey(key))
    {
        return false;
    }
    m_sdkKey = std::move(key);
    return true;
}

} // namespace fr
