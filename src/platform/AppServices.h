#pragma once

#include <string>
#include <string_view>

namespace fr
{

// What the game asks of the application's platform: the language to show, its own identity,
// and handing an address to the browser or the store.
class AppServices
{
public:
    virtual ~AppServices() = default;

    // The system language as a lower-case ISO 639 code: "ja", "en", "fr", ...
    virtual std::string GetSystemLanguage() const = 0;
    // The application's package identifier, as the store knows it.
    virtual std::string GetPackageIdentifier() const = 0;
    // Opens an http, https or market address; any other is refused with a log line. True when
    // the address was handed on.
    virtual bool OpenUrl(std::string_view address) = 0;

    // Whether OpenUrl accepts the address: the scheme http, https or market (in any case),
    // followed by "://", with no spaces or control characters.
    static bool IsOpenableAddress(std::string_view address);
    // The address as it may go into the log: control characters shown as '?'.
    static std::string LoggableAddress(std::string_view address);
};

} // namespace fr
