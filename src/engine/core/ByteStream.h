#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fr
{

// Little-endian numbers appended to a byte string: the layout of the game's own binary files,
// the same on every machine.
class ByteWriter
{
public:
    void U32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
        {
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
        }
    }
    void U64(std::uint64_t value)
    {
        U32(static_cast<std::uint32_t>(value));
        U32(static_cast<std::uint32_t>(value >> 32));
    }
    void I32(int value) { U32(static_cast<std::uint32_t>(value)); }
    void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    void F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }
    void Byte(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void Raw(std::string_view bytes) { m_bytes.append(bytes); }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads what a ByteWriter wrote. Reading past the end gives zeros and leaves the reader failed,
// so a caller may read a whole record and check once.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    bool IsOk() const { return m_isOk; }
    // Whether every byte was read and nothing failed.
    bool IsDone() const { return m_isOk && m_at == m_bytes.size(); }
    std::size_t Left() const { return m_bytes.size() - m_at; }
    // Marks what is read as damaged: a value out of its range, for one.
    void Fail() { m_isOk = false; }

    std::uint32_t U32()
    {
        if (Left() < 4)
        {
            m_isOk = false;
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
        {
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        }
        m_at += 4;
        return value;
    }
    std::uint64_t U64()
    {
        const std::uint64_t low = U32();
        return low | (static_cast<std::uint64_t>(U32()) << 32);
    }
    int I32() { return static_cast<int>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    double F64() { return std::bit_cast<double>(U64()); }
    std::uint8_t Byte()
    {
        if (Left() < 1)
        {
            m_isOk = false;
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_at++]);
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_isOk = true;
};

} // namespace fr
