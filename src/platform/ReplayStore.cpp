/*
 * Limits file names by length, first character and a fixed ASCII set, checked character by
 * character.
 */
#include "platform/ReplayStore.h"

namespace fr
{

bool ReplayStore::IsValidName(std::string_view name)
{
    // The first-character test also refuses "." and "..".
    if (name.empty() || name.size() > 64 || name.front() == '.')
    {
        return false;
    }
    for (const char c : name)
    {
        const bool isPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '.';
        if (!isPlain)
        {
            return false;
        }
    }
    return true;
}

} // namespace fr
