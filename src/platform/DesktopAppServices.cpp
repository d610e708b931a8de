#include "platform/DesktopAppServices.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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
        Log::Warning(Format("Refused to open \"{0}\": only http, https and market addresses are opened",
                            LoggableAddress(address)));
        return false;
    }
    if (LowerCase(address.substr(0, address.find(':'))) == "market")
    {
        Log::Info(Format("Opened the store page {0} (the desktop has no app store to show it)", address));
        return true;
    }
    return Launch(std::string(address));
}

// Two forks, so that the opener is nobody's child here and never waited for: some openers
// stay until the browser window closes. A close-on-exec pipe tells whether exec worked.
bool DesktopAppServices::Launch(const std::string& address) const
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        Log::Warning(Format("Cannot open {0}: {1}", address, std::system_category().message(errno)));
        return false;
    }
    const pid_t child = fork();
    if (child == 0)
    {
        close(pipeEnds[0]);
        const pid_t opener = fork();
        if (opener == 0)
        {
            setsid();
            char* const arguments[] = {const_cast<char*>(m_settings.urlOpener.c_str()),
                                       const_cast<char*>(address.c_str()), nullptr};
            execvp(arguments[0], arguments);
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &error, sizeof error);
            _exit(127);
        }
        _exit(opener > 0 ? 0 : 1);
    }
    close(pipeEnds[1]);
    int error = child < 0 ? errno : 0;
    if (child > 0)
    {
        int status = 0;
        waitpid(child, &status, 0);
        const bool isForked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ssize_t got = 0;
        do
        {
            got = read(pipeEnds[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        if (got != static_cast<ssize_t>(sizeof error))
        {
            error = isForked ? 0 : EAGAIN;
        }
    }
    close(pipeEnds[0]);
    if (error != 0)
    {
        Log::Warning(Format("Cannot open {0}: {1} cannot be started ({2})", address, m_settings.urlOpener,
                            std::system_category().message(error)));
        return false;
    }
    Log::Info(Format("Opened {0}", address));
    return true;
}

} // namespace fr
