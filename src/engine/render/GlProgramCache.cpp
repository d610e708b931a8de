#include "engine/render/GlProgramCache.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/core/TextFile.h"

#include <cstdio>
#include <cstring>
#include <epoxy/gl.h>
#include <system_error>
#include <vector>

namespace fr
{
namespace
{

constexpr char Magic[8] = {'F', 'R', 'G', 'L', 'P', 'R', 'G', '1'};

// What precedes the driver's name and the binary in a file.
struct Header
{
    char magic[8];
    std::uint64_t sourceHash;
    std::uint64_t binaryHash;
    std::uint32_t driverLength;
    std::uint32_t binaryFormat;
    std::uint32_t binaryLength;
    std::uint32_t unused;
};

// FNV-1a: enough to tell a damaged or stale file from a good one; the file is not a secret.
std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
    {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

std::uint64_t Hash(const std::string& text, std::uint64_t hash = 14695981039346656037ull)
{
    // The terminator too, so that "ab" + "c" and "a" + "bc" differ.
    return Hash(text.c_str(), text.size() + 1, hash);
}

std::string GlString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

} // namespace

GlProgramCache::GlProgramCache(std::filesystem::path folder)
{
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (folder.empty() || formats <= 0)
    {
        return;
    }
    m_folder = std::move(folder);
    m_driver = GlString(GL_VENDOR) + " / " + GlString(GL_RENDERER) + " / " + GlString(GL_VERSION);
}

std::filesystem::path GlProgramCache::FileFor(const ShaderSource& source) const
{
    std::string name = source.name;
    for (char& c : name)
    {
        c = c == ' ' ? '-' : c;
    }
    return m_folder / (name + ".glprogram");
}

Result<unsigned int> GlProgramCache::Build(const ShaderSource& source, const char* versionLine)
{
    if (!IsUsed())
    {
        return GlShaders::Build(source, versionLine);
    }
    const std::uint64_t sourceHash = Hash(source.fragment, Hash(source.vertex, Hash(versionLine)));
    const std::filesystem::path file = FileFor(source);
    if (const unsigned int program = Load(file, sourceHash); program != 0)
    {
        return program;
    }
    Result<unsigned int> program = GlShaders::Build(source, versionLine, true);
    if (program)
    {
        Store(*program, file, sourceHash);
    }
    return program;
}

unsigned int GlProgramCache::Load(const std::filesystem::path& file, std::uint64_t sourceHash) const
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
    {
        return 0;
    }
    const auto refuse = [&file](const std::string& why)
    {
        Log::Warning(
            Format("The shader cache file {0} {1}; the shader is compiled again", file.string(), why));
        return 0u;
    };
    const Result<std::string> read = ReadTextFile(file.string(), MaxFileBytes);
    if (!read)
    {
        return refuse("cannot be read: " + read.GetError());
    }
    const std::string& bytes = *read;
    Header header{};
    if (bytes.size() < sizeof(header) || std::memcmp(bytes.data(), Magic, sizeof(Magic)) != 0)
    {
        return refuse("is not one of the game's shader cache files");
    }
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (bytes.size() != sizeof(header) + std::size_t{header.driverLength} + header.binaryLength)
    {
        return refuse("is cut short or too long");
    }
    const std::string driver = bytes.substr(sizeof(header), header.driverLength);
    if (driver != m_driver)
    {
        return refuse("was written by another driver (" + driver + ")");
    }
    if (header.sourceHash != sourceHash)
    {
        return refuse("holds another version of the shader");
    }
    const char* binary = bytes.data() + sizeof(header) + header.driverLength;
    if (Hash(binary, header.binaryLength) != header.binaryHash)
    {
        return refuse("is damaged");
    }
    glGetError();
    const GLuint program = glCreateProgram();
    glProgramBinary(program, header.binaryFormat, binary, static_cast<GLsizei>(header.binaryLength));
    GLint isOk = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isOk);
    if (glGetError() != GL_NO_ERROR || isOk == GL_FALSE)
    {
        glDeleteProgram(program);
        return refuse("was refused by the driver");
    }
    return program;
}

void GlProgramCache::Store(unsigned int program, const std::filesystem::path& file, std::uint64_t sourceHash)
{
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::size_t>(length) + sizeof(Header) + m_driver.size() > MaxFileBytes)
    {
        return;
    }
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0)
    {
        return;
    }
    binary.resize(static_cast<std::size_t>(written));
    Header header{};
    std::memcpy(header.magic, Magic, sizeof(Magic));
    header.sourceHash = sourceHash;
    header.binaryHash = Hash(binary.data(), binary.size());
    header.driverLength = static_cast<std::uint32_t>(m_driver.size());
    header.binaryFormat = format;
    header.binaryLength = static_cast<std::uint32_t>(binary.size());

    // Written aside and renamed into place, so that a reader never sees half a file.
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    const std::filesystem::path partial = file.string() + ".part";
    bool isOk = false;
    if (std::FILE* out = std::fopen(partial.c_str(), "wb"); out != nullptr)
    {
        isOk = std::fwrite(&header, sizeof(header), 1, out) == 1 &&
               std::fwrite(m_driver.data(), 1, m_driver.size(), out) == m_driver.size() &&
               std::fwrite(binary.data(), 1, binary.size(), out) == binary.size();
        isOk = std::fclose(out) == 0 && isOk;
    }
    if (isOk)
    {
        std::filesystem::rename(partial, file, error);
        isOk = !error;
    }
    if (!isOk)
    {
        std::filesystem::remove(partial, error);
        if (!m_isStoreFailureReported)
        {
            m_isStoreFailureReported = true;
            Log::Warning(Format("Compiled shaders cannot be kept in {0}; the next start compiles them again",
                                m_folder.string()));
        }
    }
}

} // namespace fr
