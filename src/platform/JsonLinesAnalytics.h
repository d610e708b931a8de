#pragma once

#include "platform/Analytics.h"

#include <filesystem>

namespace fr
{

// Desktop analytics: one JSON object per line appended to analytics.jsonl in the data folder,
//   {"time":"2026-12-23T03:15:00.125Z","kind":"custom","name":"Loaded SaveData","values":{"Start day":2735}}
//   {"time":"2026-12-23T03:16:10.500Z","kind":"level_complete","level_index":9}
// Each line goes out in one append, so two copies of the game never interleave their lines.
// When the file cannot be written the events are dropped and that is said once in the log.
class JsonLinesAnalytics final : public Analytics
{
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit JsonLinesAnalytics(const std::filesystem::path& folder);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void CustomEvent(std::string_view name, const AnalyticsValues& values) override;
    void LevelComplete(int levelIndex) override;

    const std::filesystem::path& GetPath() const { return m_path; }

private:
    void Append(std::string line);
    void ReportFailure(int error);

    std::filesystem::path m_path;
    int m_file = -1;
    bool m_isFailureReported = false;
};

} // namespace fr
