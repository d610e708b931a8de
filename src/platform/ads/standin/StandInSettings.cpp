#include "platform/ads/standin/StandInSettings.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace fr
{
namespace
{

using EnPlayer = StandInNetworkSettings::EnPlayer;

// Indexed by the enumerator's value in PlayerName and cast back in ParsePlayerName, so the order
// must match EnPlayer, and a new player also needs the loop bound there raised.
constexpr const char* PlayerNames[] = {"finish", "skip", "close", "manual"};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Using <= gives a trailing separator its empty last part: "a;" yields "a" and "", and an
    // empty text yields one empty part. The callers skip empty parts.
    while (start <= text.size())
    {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        parts.push_back(Trim(text.substr(start, stop - start)));
        start = stop + 1;
    }
    return parts;
}

bool ParseNumber(std::string_view text, float& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "1.5s" fails at the s. isfinite turns away "inf" and
    // "nan", which from_chars accepts.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

bool ParseCount(std::string_view text, long long& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits for a long long set the error code, and "3.5" stops at the point, so both
    // fail.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Leaves value untouched when the word is not one of the six.
bool ParseSwitch(std::string_view text, bool& value)
{
    if (text == "true" || text == "on" || text == "1")
    {
        value = true;
        return true;
    }
    if (text == "false" || text == "off" || text == "0")
    {
        value = false;
        return true;
    }
    return false;
}

// One "key=value" (or a bare "on" / "off") applied to one network.
Result<void> ApplySetting(std::string_view item, StandInNetworkSettings& network)
{
    if (item == "on" || item == "off")
    {
        network.isEnabled = item == "on";
        return {};
    }
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos)
    {
        return Fail("'" + std::string(item) + "' is not key=value");
    }
    const std::string_view key = Trim(item.substr(0, equals));
    const std::string_view value = Trim(item.substr(equals + 1));
    const std::string bad = "bad value '" + std::string(value) + "' for " + std::string(key);
    float number = 0.0f;
    long long count = 0;
    if (key == "enabled")
    {
        return ParseSwitch(value, network.isEnabled) ? Result<void>() : Fail(bad + " (true or false)");
    }
    if (key == "fill")
    {
        if (!ParseNumber(value, number) || number < 0.0f || number > 1.0f)
        {
            return Fail(bad + " (0 to 1)");
        }
        network.fillRate = number;
        return {};
    }
    if (key == "latency" || key == "length" || key == "banner")
    {
        if (!ParseNumber(value, number) || number < 0.0f || (key == "length" && number <= 0.0f))
        {
            return Fail(bad + (key == "length" ? " (seconds above 0)" : " (0 or more)"));
        }
        if (key == "banner")
        {
            network.bannerHeight = number;
            return {};
        }
        (key == "latency" ? network.loadLatency : network.adLength) = number;
        return {};
    }
    if (key == "fail")
    {
        if (!ParseCount(value, count) || count < 0 || count > 1000000)
        {
            return Fail(bad + " (a whole number, 0 or more)");
        }
        network.loadFailures = static_cast<int>(count);
        return {};
    }
    if (key == "player")
    {
        return ParsePlayerName(value, network.player) ? Result<void>()
                                                      : Fail(bad + " (finish, skip, close or manual)");
    }
    return Fail("unknown setting '" + std::string(key) +
                "' (enabled, fill, latency, fail, player, length, banner)");
}

} // namespace

std::string_view PlayerName(EnPlayer player)
{
    return PlayerNames[static_cast<int>(player)];
}

bool ParsePlayerName(std::string_view name, EnPlayer& player)
{
    for (int i = 0; i < 4; ++i)
    {
        if (name == PlayerNames[i])
        {
            player = static_cast<EnPlayer>(i);
            return true;
        }
    }
    return false;
}

Result<void> ApplyStandInAdsOption(std::string_view option, StandInAdsSettings& settings)
{
    StandInAdsSettings changed = settings;
    for (std::string_view section : Split(option, ';'))
    {
        if (section.empty())
        {
            continue;
        }
        const std::size_t colon = section.find(':');
        // Without a colon, substr gets npos as its count, so name becomes the whole section.
        const std::string_view name = Trim(section.substr(0, colon));
        if (colon == std::string_view::npos)
        {
            // A section without a network: global settings.
            long long seed = 0;
            // rfind at position 0 is a prefix test. "seed=7" leaves "7" to parse, and the bounds
            // keep the value within 32 unsigned bits, so the cast loses nothing.
            if (name.rfind("seed=", 0) == 0 && ParseCount(Trim(name.substr(5)), seed) && seed >= 0 &&
                seed <= 0xffffffffLL)
            {
                changed.seed = static_cast<std::uint32_t>(seed);
                continue;
            }
            return Fail("'" + std::string(section) +
                        "' needs a network: admob:..., applovin:..., platformads:... or all:...");
        }
        std::vector<StandInNetworkSettings*> targets;
        if (name == "admob" || name == "all")
        {
            targets.push_back(&changed.adMob);
        }
        if (name == "applovin" || name == "all")
        {
            targets.push_back(&changed.appLovin);
        }
        if (name == "platformads" || name == "all")
        {
            targets.push_back(&changed.platformAds);
        }
        if (targets.empty())
        {
            return Fail("unknown network '" + std::string(name) + "' (admob, applovin, platformads or all)");
        }
        // "all:fill=0.5;admob:fill=1" sets all three networks to 0.5 and then adMob alone to 1. A
        // section with nothing after its colon is accepted and changes nothing.
        for (std::string_view item : Split(section.substr(colon + 1), ','))
        {
            if (item.empty())
            {
                continue;
            }
            for (StandInNetworkSettings* target : targets)
            {
                // With several targets, earlier items may already be stored when one fails, but
                // only in the copy that is then dropped.
                if (const Result<void> applied = ApplySetting(item, *target); !applied)
                {
                    return Fail(std::string(name) + ": " + applied.GetError());
                }
            }
        }
    }
    settings = changed;
    return {};
}

const char* StandInAdsOptionHelp()
{
    // A new key in ApplySetting has to be added by hand both here and to that function's closing
    // error message.
    return "NETWORK:SETTING,SETTING;NETWORK:... with NETWORK admob, applovin, platformads or all, and\n"
           "SETTING on | off | enabled=BOOL | fill=0..1 | latency=SECONDS | fail=COUNT |\n"
           "        player=finish|skip|close|manual | length=SECONDS | banner=PIXELS; also seed=N.\n"
           "Example: admob:fill=0.8,latency=1.5,fail=0,player=finish;applovin:off";
}

} // namespace fr
