#pragma once

#include <functional>
#include <string_view>

namespace fr
{

// The engine vendor's video-ad service: placements by id, one result per showing.
class PlatformAds
{
public:
    enum class EnShowResult
    {
        Failed = 0,
        Skipped = 1,
        Finished = 2,
    };

    struct ShowOptions
    {
        // Called once per showing, on any thread.
        std::function<void(EnShowResult)> resultCallback;
    };

    virtual ~PlatformAds() = default;

    virtual bool IsReady(std::string_view placementId) const = 0;
    virtual void Show(std::string_view placementId, ShowOptions options) = 0;
};

} // namespace fr
