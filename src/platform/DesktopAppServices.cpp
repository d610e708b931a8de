#include "platform/DesktopAppServices.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#endif

namespace fr
{
namespace
{

constexpr const char* FallbackLanguage = "en";

bool IsLanguageCode(std::string_view code)
{
    return code.size() >= 2 && code.size() <= 3 &&
           std::all_of(code.begin(), code.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

#ifdef __EMSCRIPTEN__
// The first of the browser's preferred languages.
std::string PreferredLocale()
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language;
    if (locales != nullptr && locales[0].language != nullptr)
    {
        language = locales[0].language;
    }
    SDL_free(locales);
    return language;
}
#else
// The locale that messages are shown in, as every program of the desktop reads it: LC_ALL, then
// LC_MESSAGES, then LANG; LANGUAGE's first entry when none is set.
std::string PreferredLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
    {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
        {
            return value;
        }
    }
    return {};
}
#endif

// The desktop's language; "C" and other non-languages count as English.
std::string DesktopLanguage()
{
    const std::string locale = PreferredLocale();
    // "ja_JP.UTF-8@variant", or a list "ja:en": the language is what comes first.
    const std::string language = LowerCase(std::string_view(locale).substr(0, locale.find_first_of("_.@:-")));
    return IsLanguageCode(language) ? language : FallbackLanguage;
}

// What the opener's watcher learns: that exec failed (its errno), or how the opener ended.
struct OpenerReport
{
    int execError = 0;
    int waitStatus = 0;
};

// Writes the report whole; a pipe takes a write this small in one piece.
void Report(int pipeEnd, const OpenerReport& report)
{
    [[maybe_unused]] const ssize_t written = write(pipeEnd, &report, sizeof report);
}

// The opener's verdict: the first report through the pipe, or nothing when none came in time
// (an opener that stays while the browser it started is open).
std::optional<OpenerReport> AwaitReport(int pipeEnd, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = pipeEnd, .events = POLLIN, .revents = 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (polled < 0 && errno == EINTR)
        {
            continue;
        }
        if (polled <= 0)
        {
            return std::nullopt;
        }
        OpenerReport report;
        ssize_t got = 0;
        do
        {
            got = read(pipeEnd, &report, sizeof report);
        } while (got < 0 && errno == EINTR);
        if (got != static_cast<ssize_t>(sizeof report))
        {
            // The watcher ended without a word: it could not start the opener.
            return OpenerReport{.execError = EAGAIN, .waitStatus = 0};
        }
        return report;
    }
}

} // namespace

DesktopAppServices::DesktopAppServices(DesktopAppServicesSettings settings) : m_settings(std::move(settings))
{
    if (IsSupportedLanguage(m_settings.languageOverride))
    {
        m_language = m_settings.languageOverride;
        return;
    }
    if (!m_settings.languageOverride.empty())
    {
        Log::Warning(
            Format("--lang {0} is not a language of the game (ja, en); the desktop's language is used",
                   AppServices::LoggableAddress(m_settings.languageOverride)));
    }
    m_language = DesktopLanguage();
}

bool DesktopAppServices::IsSupportedLanguage(std::string_view language)
{
    return language == "ja" || language == "en";
}

bool DesktopAppServices::OpenUrl(std::string_view address)
{
    if (!IsOpenableAddress(address))
    {
        Log::Warning(Format("Refused to open \"{0}\": only http and https addresses are opened",
                            LoggableAddress(address)));
        return false;
    }
    if (LowerCase(address.substr(0, address.find(':'))) == "market")
    {
        Log::Info(Format("The store page {0} is not opened: the desktop has no app store", address));
        return false;
    }
    return Launch(std::string(address));
}

// The opener is started directly with the address as its one argument, so no shell ever reads
// the address. It runs under a watcher that reports through a close-on-exec pipe whether exec
// worked and how the opener ended; the game waits a while for that report. Both are orphaned
// at once (the first fork exits), so neither is left for the game to reap when it stops waiting.
bool DesktopAppServices::Launch(const std::string& address) const
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        Log::Warning(Format("Cannot open {0}: {1}", address, std::system_category().message(errno)));
        return false;
    }
    char* const arguments[] = {const_cast<char*>(m_settings.urlOpener.c_str()),
                               const_cast<char*>(address.c_str()), nullptr};
    const pid_t child = fork();
    if (child == 0)
    {
        close(pipeEnds[0]);
        if (fork() != 0)
        {
            _exit(0);
        }
        setsid();
        // A report nobody waits for any longer is dropped, not a reason to die noisily.
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, nullptr);
        const pid_t opener = fork();
        if (opener == 0)
        {
            execvp(arguments[0], arguments);
            Report(pipeEnds[1], {.execError = errno, .waitStatus = 0});
            _exit(127);
        }
        if (opener < 0)
        {
            Report(pipeEnds[1], {.execError = errno, .waitStatus = 0});
            _exit(1);
        }
        int status = 0;
        while (waitpid(opener, &status, 0) < 0 && errno == EINTR)
        {
        }
        Report(pipeEnds[1], {.execError = 0, .waitStatus = status});
        _exit(0);
    }
    close(pipeEnds[1]);
    std::optional<OpenerReport> report;
    if (child < 0)
    {
        report = OpenerReport{.execError = errno, .waitStatus = 0};
    }
    else
    {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR)
        {
        }
        report = AwaitReport(pipeEnds[0], m_settings.openerWait);
    }
    close(pipeEnds[0]);
    if (!report)
    {
        Log::Info(Format("Opened {0} ({1} is still running)", address, m_settings.urlOpener));
        return true;
    }
    if (report->execError != 0)
    {
        Log::Warning(Format("Cannot open {0}: {1} cannot be started ({2})", address, m_settings.urlOpener,
                            std::system_category().message(report->execError)));
        return false;
    }
    const int status = report->waitStatus;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    {
        Log::Info(Format("Opened {0}", address));
        return true;
    }
    const std::string ending = WIFEXITED(status) ? Format("exited with status {0}", WEXITSTATUS(status))
                                                 : Format("was ended by signal {0}", WTERMSIG(status));
    Log::Warning(Format("Cannot open {0}: {1} {2}", address, m_settings.urlOpener, ending));
    return false;
}

} // namespace fr
