#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fr
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

// The game's log: plain lines to stderr, to a log file once one is opened, and to any sinks
// (tests capture lines through LogCapture). Safe to call from any thread.
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetIsStderrEnabled(bool isEnabled);
    // Appends to the file at path; returns false (and logs why) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

// Collects every line logged while it lives.
class LogCapture
{
public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;
    // How many captured lines equal text exactly.
    std::size_t Count(std::string_view text) const;
    // Whether any captured line contains fragment.
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    int m_sinkId = 0;
};

} // namespace fr
