/*
 * Sends each message to stderr, the open log file and the registered sinks, after PrintableText
 * has made it one line. One shared LogState holds these targets, and its mutex guards each change
 * to them and each write to stderr and the file; sinks are called once it is released. LogCapture
 * registers such a sink in its constructor, removes it in its destructor, and keeps its lines
 * under a mutex of its own.
 */
#include "engine/core/Log.h"

#include "engine/core/PrintableText.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace fr
{
namespace
{

struct LogState
{
    std::mutex mutex;
    bool isStderrEnabled = true;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
};

LogState& State()
{
    // Built on the first call, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

} // namespace

const char* Log::LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "log";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "log";
}

void Log::Info(std::string_view message)
{
    Write(LogLevel::Info, message);
}

void Log::Warning(std::string_view message)
{
    Write(LogLevel::Warning, message);
}

void Log::Error(std::string_view message)
{
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view rawMessage)
{
    // Names and texts from files and options may carry control characters; none reach a terminal.
    const std::string printable = PrintableText(rawMessage);
    const std::string_view message = printable;
    LogState& state = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        // A string_view need not end in a zero byte, so printf is given the length, which its
        // precision takes as an int.
        const int length = static_cast<int>(message.size());
        if (state.isStderrEnabled)
        {
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), length, message.data());
        }
        if (state.file != nullptr)
        {
            char stamp[32] = {};
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
            std::fprintf(state.file, "%s [%s] %.*s\n", stamp, LevelName(level), length, message.data());
            // Flushed after each line, so what was logged has left the program's buffer if it
            // crashes later.
            std::fflush(state.file);
        }
        for (auto& [id, sink] : state.sinks)
        {
            // Copied, so that the calls below do not walk the shared map, which a sink may change
            // by adding or removing sinks.
            sinks.push_back(sink);
        }
    }
    // Sinks run outside the lock so that a sink may log.
    for (auto& sink : sinks)
    {
        sink(level, message);
    }
}

void Log::SetIsStderrEnabled(bool isEnabled)
{
    std::lock_guard lock(State().mutex);
    State().isStderrEnabled = isEnabled;
}

bool Log::OpenFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr)
    {
        // Logged before the lock is taken: Warning ends in Write, which locks the same
        // non-recursive mutex and would deadlock.
        Warning("cannot open the log file " + path);
        return false;
    }
    std::lock_guard lock(State().mutex);
    if (State().file != nullptr)
    {
        std::fclose(State().file);
    }
    State().file = file;
    return true;
}

void Log::CloseFile()
{
    std::lock_guard lock(State().mutex);
    if (State().file != nullptr)
    {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

int Log::AddSink(Sink sink)
{
    std::lock_guard lock(State().mutex);
    // Ids count up from 1 and are not reused after a removal, so an old id does not remove a newer
    // sink.
    const int id = State().nextSinkId++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture()
{
    m_sinkId = Log::AddSink(
        [this](LogLevel level, std::string_view text)
        {
            std::lock_guard lock(m_mutex);
            m_lines.push_back({level, std::string(text)});
        });
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(m_sinkId);
}

std::vector<LogCapture::Line> LogCapture::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::Texts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const Line& line : m_lines)
    {
        texts.push_back(line.text);
    }
    return texts;
}

std::size_t LogCapture::Count(std::string_view text) const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const Line& line : m_lines)
    {
        // Captured text is already escaped: a message logged with a line break is stored with a
        // backslash and an n, and equals only a text written that way.
        count += line.text == text ? 1 : 0;
    }
    return count;
}

bool LogCapture::Contains(std::string_view fragment) const
{
    std::lock_guard lock(m_mutex);
    for (const Line& line : m_lines)
    {
        if (line.text.find(fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace fr
