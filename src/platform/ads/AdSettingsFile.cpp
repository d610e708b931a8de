#include "platform/ads/AdSettingsFile.h"

#include "engine/core/FileBytes.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace fr
{
namespace
{

using Json = nlohmann::json;

// A page of ids and stand-in settings; anything much larger is not the game's file.
constexpr std::size_t MaxFileBytes = 1 << 20;

// A missing key is no problem and leaves target as it was. A wrong type or an empty text is
// reported together with the value that stays in use, so target must hold its default before the
// call.
void ReadText(const Json& section, const char* key, std::string& target, const std::string& where,
              std::vector<std::string>& problems)
{
    if (!section.contains(key))
    {
        return;
    }
    const Json& value = section[key];
    if (!value.is_string() || value.get<std::string>().empty())
    {
        problems.push_back(where + ": " + key + " must be a non-empty text; using " + target);
        return;
    }
    target = value.get<std::string>();
}

void ReadIds(const Json& root, AdSettings& ids, const std::string& path, std::vector<std::string>& problems)
{
    if (root.contains("adMob"))
    {
        const Json& adMob = root["adMob"];
        if (!adMob.is_object())
        {
            problems.push_back(path + ": adMob must be an object");
        }
        else
        {
            ReadText(adMob, "appId", ids.appId, path + " adMob", problems);
            ReadText(adMob, "bannerUnitId", ids.bannerUnitId, path + " adMob", problems);
            ReadText(adMob, "interstitialUnitId", ids.interstitialUnitId, path + " adMob", problems);
            ReadText(adMob, "rewardedUnitId", ids.rewardedUnitId, path + " adMob", problems);
        }
    }
    if (root.contains("appLovin") && root["appLovin"].is_object() && root["appLovin"].contains("sdkKey"))
    {
        // An empty key counts as not given and passes in silence. The message for a malformed one
        // describes the expected shape and leaves the key itself out.
        const Json& key = root["appLovin"]["sdkKey"];
        if (!key.is_string())
        {
            problems.push_back(path + ": appLovin sdkKey must be a text");
        }
        else if (!key.get<std::string>().empty() && !ids.SetSdkKey(key.get<std::string>()))
        {
            problems.push_back(path + ": appLovin sdkKey is not 86 letters, digits, '-' or '_'; ignored");
        }
    }
}

// Each network's object is turned into the option's "key=value" items, so that both ways of
// configuring the stand-ins check their values alike.
void ReadStandIns(const Json& root, StandInAdsSettings& standIns, const std::string& path,
                  std::vector<std::string>& problems)
{
    if (!root.contains("standIns"))
    {
        return;
    }
    const Json& section = root["standIns"];
    if (!section.is_object())
    {
        problems.push_back(path + ": standIns must be an object");
        return;
    }
    for (const auto& [name, value] : section.items())
    {
        std::string option;
        if (name == "seed")
        {
            // 42 becomes "seed=42"; a negative, fractional or text seed becomes "seed=?", which
            // leaves the verdict to ApplyStandInAdsOption.
            option = "seed=" + (value.is_number_unsigned() ? value.dump() : std::string("?"));
        }
        else if (!value.is_object())
        {
            problems.push_back(path + ": standIns " + name + " must be an object");
            continue;
        }
        else
        {
            // An unknown network name is passed on as it stands, so that it too is judged where
            // the command-line option is.
            option = name == "adMob"         ? "admob:"
                     : name == "appLovin"    ? "applovin:"
                     : name == "platformAds" ? "platformads:"
                                             : name + ":";
            // {"a": 1, "b": "x"} under appLovin gives "applovin:a=1,b=x,", with a comma after the
            // last item too. Texts are taken with get, because dump() would put quotes round them.
            for (const auto& [key, setting] : value.items())
            {
                option +=
                    key + "=" + (setting.is_string() ? setting.get<std::string>() : setting.dump()) + ",";
            }
        }
        if (const Result<void> applied = ApplyStandInAdsOption(option, standIns); !applied)
        {
            problems.push_back(path + ": standIns: " + applied.GetError());
        }
    }
}

} // namespace

std::vector<std::string> LoadAdSettings(const std::string& path, AdSettings& ids,
                                        StandInAdsSettings& standIns)
{
    std::vector<std::string> problems;
    const Result<std::string> text = ReadFileBytes(path, MaxFileBytes);
    if (!text)
    {
        problems.push_back(path + ": " + text.GetError() + "; using the default ad settings");
    }
    else
    {
        const Json root = Json::parse(*text, nullptr, false);
        if (root.is_discarded() || !root.is_object())
        {
            problems.push_back(path + ": not a JSON object; using the default ad settings");
        }
        else
        {
            ReadIds(root, ids, path, problems);
            ReadStandIns(root, standIns, path, problems);
        }
    }
    // Unset and empty are treated alike: the key read from the file, if there was one, stays.
    if (const char* key = std::getenv(SdkKeyEnvironmentVariable); key != nullptr && *key != '\0')
    {
        if (!ids.SetSdkKey(key))
        {
            problems.push_back(std::string(SdkKeyEnvironmentVariable) +
                               " is not 86 letters, digits, '-' or '_'; ignored");
        }
    }
    return problems;
}

} // namespace fr
