#pragma once

#include <string>
#include <utility>
#include <variant>

namespace fr
{

// Why an operation failed: a message for the log or the player that names the file, key or
// option it is about. Made with Fail(...) and turned into any Result.
struct Failure
{
    std::string message;
};

inline Failure Fail(std::string message)
{
    return Failure{std::move(message)};
}

// What an operation that can fail gives back: its value, or the message of a Failure. Test it
// (IsOk(), or as a bool), then take the value or the error.
//     Result<Settings> LoadSettings(const std::string& path);
//     if (auto settings = LoadSettings(path)) { Use(*settings); } else { Log::Error(settings.GetError()); }
template <class T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure.message)) {}

    bool IsOk() const { return m_state.index() == 0; }
    explicit operator bool() const { return IsOk(); }

    // The value; only when IsOk().
    T& GetValue() & { return std::get<0>(m_state); }
    const T& GetValue() const& { return std::get<0>(m_state); }
    T&& GetValue() && { return std::get<0>(std::move(m_state)); }
    T& operator*() & { return GetValue(); }
    const T& operator*() const& { return GetValue(); }
    T&& operator*() && { return std::move(*this).GetValue(); }
    T* operator->() { return &GetValue(); }
    const T* operator->() const { return &GetValue(); }

    // The failure's message; empty when IsOk().
    const std::string& GetError() const
    {
        static const std::string none;
        return IsOk() ? none : std::get<1>(m_state);
    }

private:
    std::variant<T, std::string> m_state;
};

// An operation that gives nothing back but can fail: `return {};` when it worked.
template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_error(std::move(failure.message)), m_isOk(false) {}

    bool IsOk() const { return m_isOk; }
    explicit operator bool() const { return IsOk(); }
    // The failure's message; empty when IsOk().
    const std::string& GetError() const { return m_error; }

private:
    std::string m_error;
    bool m_isOk = true;
};

} // namespace fr
