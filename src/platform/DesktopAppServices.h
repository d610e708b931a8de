#pragma once

#include "platform/AppServices.h"

#include <chrono>
#include <string>

namespace fr
{

struct DesktopAppServicesSettings
{
    // The --lang option: "ja" or "en"; empty to follow the desktop's preferred locales.
    std::string languageOverride;
    std::string packageIdentifier = "org.fingertiprally.game";
    // The program that opens a web address; it gets the address as its one argument.
    std::string urlOpener = "xdg-open";
    // How long to wait for the opener's verdict; the frame is held that long at most. An opener
    // that cannot find a browser says so at once, and one still running then counts as having
    // opened the address: some openers stay until the browser window they started closes.
    std::chrono::milliseconds openerWait{500};
};

// App services of the Linux desktop. The language is read once, at construction. Web
// addresses go to the desktop's opener, started directly (never through a shell); an opener
// that cannot be started or ends with an error makes OpenUrl false. There is no app store on
// the desktop: a market address is logged and not opened.
class DesktopAppServices final : public AppServices
{
public:
    explicit DesktopAppServices(DesktopAppServicesSettings settings = {});

    std::string GetSystemLanguage() const override { return m_language; }
    std::string GetPackageIdentifier() const override { return m_settings.packageIdentifier; }
    bool OpenUrl(std::string_view address) override;

    // Whether the --lang option's value is one the game has texts for.
    static bool IsSupportedLanguage(std::string_view language);

private:
    bool Launch(const std::string& address) const;

    DesktopAppServicesSettings m_settings;
    std::string m_language;
};

} // namespace fr
