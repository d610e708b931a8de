#pragma once

#include "engine/core/Result.h"

#include <string>
#include <vector>

namespace fr
{

// The renderer's shaders. Each body follows a version line and is valid both as GLSL 3.30 core
// and as GLSL ES 3.00, so the same renderer can serve phones and browsers later.
struct ShaderSource
{
    std::string name;
    std::string vertex;
    std::string fragment;
};

namespace GlShaders
{

inline constexpr const char* DesktopVersion = "#version 330 core\n";
inline constexpr const char* EsVersion = "#version 300 es\n";

// Whether the current context is OpenGL ES (WebGL 2 among them, or FR_GL_ES=1 on the desktop).
bool IsEsContext();
// The version line that the current context's shaders start with.
const char* ContextVersion();

// Each mesh shading comes plain and with "_MainTex": most of the game is vertex-coloured, and
// a texture fetch per pixel is costly on a software rasteriser. Additive glows draw with Unlit
// and a black fog colour: they sink into the fog by fading out, not by turning fog-coloured.
enum class EnProgram
{
    Lit,
    LitTextured,
    Unlit,
    UnlitTextured,
    Glossy,
    GlossyTextured,
    Sky,
    Overlay,
    Max,
};

// Bodies without their version line, in EnProgram order.
const std::vector<ShaderSource>& Sources();

// Builds a program from a source under versionLine in the current context; a failure gives the
// driver's reason. Needs a current GL context. isBinaryKept asks the driver to keep the linked
// binary for glGetProgramBinary.
Result<unsigned int> Build(const ShaderSource& source, const char* versionLine, bool isBinaryKept = false);

} // namespace GlShaders

} // namespace fr
