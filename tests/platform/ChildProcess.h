#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fr::test
{

struct ChildEnded
{
    int status;
    std::string error;
};

// Runs body in a forked child (for a limit or a closed stream that must not touch the test's own
// process) with its stderr read back through a pipe, which no file-size limit reaches. The child
// ends with body's status, flushing stdio as exit does after main.
inline ChildEnded RunInChild(const std::function<int()>& body)
{
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0)
    {
        ::close(pipe[0]);
        dup2(pipe[1], STDERR_FILENO);
        const int status = body();
        std::fflush(nullptr);
        _exit(status);
    }
    ::close(pipe[1]);
    std::string error;
    char buffer[4096];
    for (ssize_t count = 0; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    {
        error.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipe[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, error};
}

} // namespace fr::test
