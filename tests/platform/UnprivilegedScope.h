#pragma once

#include <unistd.h>

namespace fr
{

// Root writes into read-only folders anyway, and tests run as root on CI. While this lives,
// the process acts as the unprivileged user "nobody" (group "nogroup"), so that folder
// permissions apply.
class UnprivilegedScope
{
public:
    static constexpr uid_t NobodyUserId = 65534;
    static constexpr gid_t NoGroupId = 65534;

    UnprivilegedScope()
    {
        if (geteuid() == 0)
        {
            m_isDropped = setegid(NoGroupId) == 0 && seteuid(NobodyUserId) == 0;
        }
    }
    ~UnprivilegedScope()
    {
        if (m_isDropped && (seteuid(0) != 0 || setegid(0) != 0))
        {
            _exit(125);
        }
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

private:
    bool m_isDropped = false;
};

} // namespace fr
