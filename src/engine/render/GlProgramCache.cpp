/*
 * Turns shader sources into linked GL programs, going to the driver's compiler only when no usable
 * file is found. Build hashes the source, asks Load for a program, and on 0 compiles and hands the
 * result to Store. Load and HoldsAll both go through Read, which leaves the checks on the content
 * to GlProgramFile::Parse. The driver string gathered in the constructor goes into each file's
 * name and its content, so it has to stay the same while the cache is in use.
 */
#include "engine/render/GlProgramCache.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/render/GlProgramFile.h"

#include <cstdio>
#include <cstring>
#include <epoxy/gl.h>
#include <system_error>
#include <vector>

namespace fr
{
namespace
{

using GlProgramFile::Hash;
using GlProgramFile::Header;
using GlProgramFile::Magic;

// Each hash seeds the next: version line, then vertex, then fragment. A change in any of the three
// gives another value, while the source's name plays no part.
std::uint64_t SourceHash(const ShaderSource& source, const char* versionLine)
{
    return Hash(source.fragment, Hash(source.vertex, Hash(versionLine)));
}

std::string GlString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return text != nullptr ? text : "";
}

} // namespace

// A file read whole, and where its binary sits in it.
struct GlProgramCache::Kept
{
    std::string bytes;
    GlProgramFile::Binary binary;
};

GlProgramCache::GlProgramCache(std::filesystem::path folder)
{
    // Without a folder nothing is asked of the driver: WebGL 2 knows no program binaries.
    if (folder.empty())
    {
        return;
    }
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
    {
        return;
    }
    // Set only after both early returns, because IsUsed looks at nothing but this path: an empty
    // one turns the cache off.
    m_folder = std::move(folder);
    m_driver = GlString(GL_VENDOR) + " / " + GlString(GL_RENDERER) + " / " + GlString(GL_VERSION);
}

std::filesystem::path GlProgramCache::FileFor(const ShaderSource& source, const char* versionLine) const
{
    std::string name = source.name;
    for (char& c : name)
    {
        c = c == ' ' ? '-' : c;
    }
    // Named by driver and source too, so that two versions of the game, or one game on two
    // drivers, keep files of their own instead of replacing each other's at every start.
    char key[17] = {};
    std::snprintf(key, sizeof(key), "%016llx",
                  static_cast<unsigned long long>(Hash(m_driver, SourceHash(source, versionLine))));
    return m_folder / (name + "-" + key + ".glprogram");
}

Result<unsigned int> GlProgramCache::Build(const ShaderSource& source, const char* versionLine)
{
    if (!IsUsed())
    {
        return GlShaders::Build(source, versionLine);
    }
    const std::uint64_t sourceHash = SourceHash(source, versionLine);
    const std::filesystem::path file = FileFor(source, versionLine);
    if (const unsigned int program = Load(file, sourceHash); program != 0)
    {
        return program;
    }
    // The last argument asks the driver to keep the binary that Store fetches. Whether storing
    // works has no effect on the program returned.
    Result<unsigned int> program = GlShaders::Build(source, versionLine, true);
    if (program)
    {
        Store(*program, file, sourceHash);
    }
    return program;
}

// Expects why to come in empty: a missing file leaves it untouched, and Load takes an empty reason
// to mean there is nothing to report.
std::optional<GlProgramCache::Kept> GlProgramCache::Read(const std::filesystem::path& file,
                                                         std::uint64_t sourceHash, std::string& why) const
{
    Result<std::optional<std::string>> read = ReadFileBytesIfPresent(file, MaxFileBytes);
    if (!read)
    {
        why = "cannot be read: " + read.GetError();
        return std::nullopt;
    }
    if (!read->has_value())
    {
        return std::nullopt;
    }
    const Result<GlProgramFile::Binary> binary = GlProgramFile::Parse(**read, m_driver, sourceHash);
    if (!binary)
    {
        why = binary.GetError();
        return std::nullopt;
    }
    // The binary is held as an offset, not a pointer, so it still fits after the bytes are moved.
    return Kept{std::move(**read), *binary};
}

// Stops at the first source without a good file and drops the reason, so nothing is logged. No GL
// call is made here; an empty list gives true when the cache is in use.
bool GlProgramCache::HoldsAll(const std::vector<ShaderSource>& sources, const char* versionLine) const
{
    if (!IsUsed())
    {
        return false;
    }
    for (const ShaderSource& source : sources)
    {
        std::string why;
        if (!Read(FileFor(source, versionLine), SourceHash(source, versionLine), why))
        {
            return false;
        }
    }
    return true;
}

unsigned int GlProgramCache::Load(const std::filesystem::path& file, std::uint64_t sourceHash) const
{
    std::string why;
    const std::optional<Kept> kept = Read(file, sourceHash, why);
    if (kept)
    {
        // Clears an error left by earlier calls, which the check below would otherwise blame on
        // this binary.
        glGetError();
        const GLuint program = glCreateProgram();
        glProgramBinary(program, kept->binary.format, kept->bytes.data() + kept->binary.offset,
                        static_cast<GLsizei>(kept->binary.length));
        GLint isOk = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &isOk);
        // The driver may turn down a file that passed every check, so both the error state and the
        // link status must be good before the program is handed out.
        if (glGetError() == GL_NO_ERROR && isOk == GL_TRUE)
        {
            return program;
        }
        glDeleteProgram(program);
        why = "was refused by the driver";
    }
    if (!why.empty())
    {
        Log::Warning(
            Format("The shader cache file {0} {1}; the shader is compiled again", file.string(), why));
    }
    return 0;
}

void GlProgramCache::Store(unsigned int program, const std::filesystem::path& file, std::uint64_t sourceHash)
{
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // Read passes the same limit when it loads a file, so a larger one would be written for
    // nothing. The header takes 40 bytes: with a driver string of 60 and a binary of 10000, the
    // file has 10100.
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
    // The driver may write less than it announced; hash and length must cover only the bytes
    // really written.
    binary.resize(static_cast<std::size_t>(written));
    Header header{};
    std::memcpy(header.magic, Magic, sizeof(Magic));
    header.sourceHash = sourceHash;
    header.binaryHash = Hash(binary.data(), binary.size());
    header.driverLength = static_cast<std::uint32_t>(m_driver.size());
    header.binaryFormat = format;
    header.binaryLength = static_cast<std::uint32_t>(binary.size());

    // Written whole or not at all, so that a reader never sees half a file, nor two games starting
    // at once a mixture of theirs.
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes += m_driver;
    bytes.append(binary.data(), binary.size());
    std::error_code error;
    // The error code keeps this call from throwing; only the result of the write below is looked
    // at.
    std::filesystem::create_directories(m_folder, error);
    if (!AtomicFile::Write(file, bytes) && !m_isStoreFailureReported)
    {
        // Warns once per cache object, not once for each program.
        m_isStoreFailureReported = true;
        Log::Warning(Format("Compiled shaders cannot be kept in {0}; the next start compiles them again",
                            m_folder.string()));
    }
}

} // namespace fr
