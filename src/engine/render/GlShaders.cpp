/*
 * Holds the GLSL text of the programs and turns a pair of texts into a linked program. The mesh
 * programs share one vertex and one fragment text, and MeshSource puts defines in front to select
 * lighting, reflection and texturing; the sky and the overlay have texts of their own. The texts
 * carry no version line: Build prepends the one it is given, so the same text serves desktop GL
 * and OpenGL ES. Compile handles one stage, and Build frees whatever was made when a step fails.
 */
#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>
#include <string_view>

namespace fr::GlShaders
{
namespace
{

// Shared by every mesh and effect program; the defines pick the shading.
const char* const MeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_model;

uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec4 u_color;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
// x: mode (0 off, 1 linear, 2 exponential, 3 exponential squared), y: density, z: start, w: end
uniform vec4 u_fog;

out vec4 v_color;
out vec2 v_uv;
out float v_fog;
#ifdef GLOSSY
out vec3 v_reflect;
#endif

float FogAmount(float distance)
{
    if (u_fog.x < 0.5)
    {
        return 0.0;
    }
    if (u_fog.x < 1.5)
    {
        return clamp((distance - u_fog.z) / (u_fog.w - u_fog.z), 0.0, 1.0);
    }
    float scaled = u_fog.y * distance;
    return u_fog.x < 2.5 ? 1.0 - exp(-scaled) : 1.0 - exp(-scaled * scaled);
}

void main()
{
    vec4 world = a_model * vec4(a_position, 1.0);
    gl_Position = u_viewProjection * world;
    vec4 color = a_color * u_color;
#if defined(LIT) || defined(GLOSSY)
    vec3 normal = normalize(mat3(a_model) * a_normal);
    float diffuse = max(dot(normal, u_toLight), 0.0);
    color.rgb *= u_ambient + u_lightColor * diffuse;
#endif
#ifdef GLOSSY
    v_reflect = reflect(normalize(world.xyz - u_eye), normal);
#endif
    v_color = color;
    v_uv = a_uv;
    v_fog = FogAmount(length(world.xyz - u_eye));
}
)";

// The inputs must match the outputs of MeshVertex, so both are compiled with the same defines.
// v_color already contains u_color; the reflection is added after lighting and needs the tint
// again. Fog is mixed in last, so it covers the reflection too: at v_fog 1 only the fog colour is
// left, while alpha is untouched.
const char* const MeshFragment = R"(
precision highp float;
in vec4 v_color;
in vec2 v_uv;
in float v_fog;
#ifdef GLOSSY
in vec3 v_reflect;
uniform samplerCube u_cube;
uniform float u_gloss;
uniform vec4 u_color;
#endif
#ifdef TEXTURED
uniform sampler2D u_mainTex;
#endif
uniform vec3 u_fogColor;
layout(location = 0) out vec4 o_color;

void main()
{
#ifdef TEXTURED
    vec4 color = v_color * texture(u_mainTex, v_uv);
#else
    vec4 color = v_color;
#endif
#ifdef GLOSSY
    color.rgb += texture(u_cube, v_reflect).rgb * u_color.rgb * u_gloss;
#endif
    color.rgb = mix(color.rgb, u_fogColor, v_fog);
    o_color = color;
}
)";

// The attribute locations are those of the mesh layout, so the sky can be drawn from an uploaded
// mesh. After the division by w the depth is 0.99999 at any distance, so the size of the sky's
// mesh does not affect it.
const char* const SkyVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
out vec4 v_color;

void main()
{
    vec4 clip = u_viewProjection * (a_model * vec4(a_position, 1.0));
    // Just inside the far plane, behind everything already drawn.
    clip.z = clip.w * 0.99999;
    gl_Position = clip;
    v_color = a_color;
}
)";

// Alpha is fixed at 1, whatever the vertex colour holds.
const char* const SkyFragment = R"(
precision highp float;
in vec4 v_color;
layout(location = 0) out vec4 o_color;

void main()
{
    o_color = vec4(v_color.rgb, 1.0);
}
)";

// Maps 0..u_screenSize to -1..1: at a width of 800, x = 200 gives 0.25 * 2 - 1 = -0.5. Nothing is
// flipped, so y = 0 is the bottom edge of clip space.
const char* const OverlayVertex = R"(
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;

void main()
{
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// u_mask is a float, so it is compared halfway between its values 0, 1 and 2. A one-channel
// texture always samples alpha as 1, which is why its coverage must come from red.
const char* const OverlayFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
// 0: colour times texel; a mask's coverage in 1: alpha, 2: red (a one-channel texture).
uniform float u_mask;
layout(location = 0) out vec4 o_color;

void main()
{
    vec4 texel = texture(u_texture, v_uv);
    // A mask gives coverage only: the colour comes from the vertex.
    float coverage = u_mask > 1.5 ? texel.r : texel.a;
    o_color = u_mask > 0.5 ? vec4(v_color.rgb, v_color.a * coverage) : v_color * texel;
}
)";

std::string WithDefine(const char* define, const char* body, bool isTextured = false)
{
    // Each define needs a line of its own: "LIT" with texturing gives "#define LIT", then "#define
    // TEXTURED", then the body.
    return std::string("#define ") + define + "\n" + (isTextured ? "#define TEXTURED\n" : "") + body;
}

// UNLIT is tested nowhere in the texts: it selects the plain path by leaving LIT and GLOSSY
// undefined.
ShaderSource MeshSource(const char* name, const char* define, bool isTextured)
{
    return {std::string(name) + (isTextured ? " textured" : ""), WithDefine(define, MeshVertex, isTextured),
            WithDefine(define, MeshFragment, isTextured)};
}

// On success the caller owns the shader and must delete it; on failure it is already gone.
Result<GLuint> Compile(GLenum kind, const std::string& text)
{
    const GLuint shader = glCreateShader(kind);
    const char* data = text.c_str();
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint isOk = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isOk);
    if (isOk == GL_FALSE)
    {
        char log[2048] = {};
        // Read before the shader is deleted, as the log goes with it. A longer log is cut to fit
        // and still terminated.
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        return Fail(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
    }
    return shader;
}

} // namespace

const std::vector<ShaderSource>& Sources()
{
    // Built at the first call and kept, so references into it stay valid. The position is the
    // program's index, so an entry added or moved here needs the same change in EnProgram.
    static const std::vector<ShaderSource> sources = {
        MeshSource("lit", "LIT", false),       MeshSource("lit", "LIT", true),
        MeshSource("unlit", "UNLIT", false),   MeshSource("unlit", "UNLIT", true),
        MeshSource("glossy", "GLOSSY", false), MeshSource("glossy", "GLOSSY", true),
        {"sky", SkyVertex, SkyFragment},       {"overlay", OverlayVertex, OverlayFragment},
    };
    return sources;
}

Result<unsigned int> Build(const ShaderSource& source, const char* versionLine, bool isBinaryKept)
{
    // versionLine must end its own line, because a define may follow it directly.
    const Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, versionLine + source.vertex);
    if (!vertex)
    {
        return Fail(vertex.GetError());
    }
    const Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, versionLine + source.fragment);
    if (!fragment)
    {
        glDeleteShader(*vertex);
        return Fail(fragment.GetError());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, *vertex);
    glAttachShader(program, *fragment);
    if (isBinaryKept)
    {
        // The hint takes effect at the next link, so it has to come before glLinkProgram.
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    glLinkProgram(program);
    // Deleting an attached shader only marks it; it goes when the program does, so nothing has to
    // remember the two.
    glDeleteShader(*vertex);
    glDeleteShader(*fragment);
    GLint isOk = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isOk);
    if (isOk == GL_FALSE)
    {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        glDeleteProgram(program);
        return Fail(std::string("link: ") + log);
    }
    return program;
}

bool IsEsContext()
{
    // An OpenGL ES context names itself so at the start of its version.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Desktop GL starts its version with a number instead. A null version counts as desktop.
    return version != nullptr && std::string_view(version).starts_with("OpenGL ES");
}

const char* ContextVersion()
{
    return IsEsContext() ? EsVersion : DesktopVersion;
}

} // namespace fr::GlShaders
