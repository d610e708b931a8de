#pragma once

#include "platform/AppServices.h"

#include <string>
#include <vector>

namespace fr
{

// App services for tests: a language and package identifier set by the test, and every
// address the game asked to open, in order, whether it was accepted or not.
class RecordingAppServices final : public AppServices
{
public:
    std::string GetSystemLanguage() const override { return m_language; }
    std::string GetPackageIdentifier() const override { return m_packageIdentifier; }
    bool OpenUrl(std::string_view address) override
    {
        m_requestedUrls.emplace_back(address);
        return IsOpenableAddress(address);
    }

    void SetSystemLanguage(std::string language) { m_language = std::move(language); }
    void SetPackageIdentifier(std::string identifier) { m_packageIdentifier = std::move(identifier); }
    const std::vector<std::string>& GetRequestedUrls() const { return m_requestedUrls; }

private:
    std::string m_language = "en";
    std::string m_packageIdentifier = "org.fingertiprally.game";
    std::vector<std::string> m_requestedUrls;
};

} // namespace fr
