/*
 * Turns each event into one line of JSON and appends it to a file that stays open for the object's
 * lifetime. Both event methods start from Event, which stamps time and kind, add their own fields,
 * and pass the text to Append. Failures end in ReportFailure and go no further, so callers never
 * learn of them.
 */
#include "platform/JsonLinesAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

namespace fr
{
namespace
{

using Json = nlohmann::ordered_json;

std::string UtcTimeStamp()
{
    // Seconds and milliseconds come from one clock reading; two readings could straddle a second
    // and disagree. A count of 1,500,123 ms gives second 1500 and ".123Z".
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(milliseconds));
    return text;
}

Json Event(const char* kind)
{
    Json event;
    event["time"] = UtcTimeStamp();
    event["kind"] = kind;
    return event;
}

} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& folder) : m_path(folder / FileName)
{
    // O_APPEND puts each write at the current end of the file, so events of earlier runs are kept.
    m_file = open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (m_file < 0)
    {
        ReportFailure(errno);
    }
}

JsonLinesAnalytics::~JsonLinesAnalytics()
{
    if (m_file >= 0)
    {
        close(m_file);
    }
}

void JsonLinesAnalytics::CustomEvent(std::string_view name, const AnalyticsValues& values)
{
    Json event = Event("custom");
    event["name"] = name;
    // The reference points into event, whose ordered storage may move when a key is added, so
    // event must get no further keys while fields is in use.
    Json& fields = event["values"] = Json::object();
    for (const auto& entry : values)
    {
        // Numbers stay JSON numbers and texts stay strings. A repeated name keeps its first
        // position but takes the later value.
        std::visit([&fields, &entry](const auto& v) { fields[entry.first] = v; }, entry.second);
    }
    // Names and texts from the game are not checked for UTF-8; a bad byte must not lose the event.
    Append(event.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void JsonLinesAnalytics::LevelComplete(int levelIndex)
{
    Json event = Event("level_complete");
    event["level_index"] = levelIndex;
    Append(event.dump());
}

void JsonLinesAnalytics::Append(std::string line)
{
    if (m_file < 0)
    {
        return;
    }
    // The newline joins the text before the write, so that line and ending go out in a single
    // call.
    line += '\n';
    const ssize_t written = write(m_file, line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size()))
    {
        // A short write sets no errno, so a full disk is reported as the reason.
        ReportFailure(written < 0 ? errno : ENOSPC);
    }
}

void JsonLinesAnalytics::ReportFailure(int error)
{
    // The flag silences further messages only; with the file open, later events are still
    // attempted.
    if (m_isFailureReported)
    {
        return;
    }
    m_isFailureReported = true;
    Log::Warning(Format("Analytics cannot be written to {0} ({1}); events are dropped", m_path.string(),
                        std::system_category().message(error)));
}

} // namespace fr
