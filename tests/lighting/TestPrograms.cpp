// Small test programs with the lighting blocks in a chosen layout.
#include "tests/lighting/TestPrograms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lighting/phLightMembers.h"

namespace {

// Turns a BlockShape into GLSL text and then into a linked GL program. Two member lists, one
// written out and one made from phLightMembers during static initialisation, feed fragmentSource,
// which writes a member's declaration and a read of it side by side. buildTestProgram compiles
// that text together with a fixed vertex shader and links the two. It needs a current GL context,
// and build errors are recorded as test failures.
struct Member {
    const char* type;
    const char* name;
};

// This is the declaration order inside phGlobal, so it fixes the std140 offsets: the vec3 takes
// bytes 0 to 11, NumLights fits behind it at 12, and the bools follow in steps of 4 up to
// UseHalfwayVector at 36. Moving an entry moves offsets.
const Member globalMembers[] = {
    {"vec3", "GlobalAmbientColor"}, {"int", "NumLights"},         {"bool", "LocalViewer"},
    {"bool", "EnableEmissive"},     {"bool", "EnableDiffuse"},    {"bool", "EnableAmbient"},
    {"bool", "EnableSpecular"},     {"bool", "UseHalfwayVector"},
};

// The struct phLight declared from the member table, in the order of its std140 offsets: the
// driver's offsets then check the table's.
std::vector<Member> lightMemberList()
{
    std::vector<Member> members;
    std::vector<const phLightMemberInfo*> rows;
    for (const phLightMemberInfo& row : phLightMembers) rows.push_back(&row);
    // Sorts pointers, which leaves phLightMembers itself in the order that lookups by member index
    // need.
    std::sort(rows.begin(), rows.end(),
              [](const phLightMemberInfo* a, const phLightMemberInfo* b) { return a->std140Offset < b->std140Offset; });
    for (const phLightMemberInfo* row : rows) {
        // Switches are picked out first, because the size test that follows can only tell a vec3
        // from a float.
        const bool flag = row->value == phLightValue::Switch || row->value == phLightValue::Derived;
        members.push_back({flag ? "bool" : phLightMemberBytes(row->value) == 12 ? "vec3" : "float", row->name});
    }
    return members;
}
const std::vector<Member> lightMembers = lightMemberList();

// Vertex IDs 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a triangle that contains
// the whole clip square from -1 to 1.
const char* const vertexSource = R"(#version 330 core
void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

bool dropped(const BlockShape& shape, const char* name)
{
    return std::find(shape.droppedMembers.begin(), shape.droppedMembers.end(), name) != shape.droppedMembers.end();
}

// A float expression that reads every component of a member.
std::string use(const Member& m, const std::string& prefix)
{
    // The std::string copy makes the type comparisons go by text; two const char* would compare
    // addresses.
    const std::string t = m.type, x = prefix + m.name;
    if (t == "bool") return "(" + x + " ? 1.0 : 0.0)";
    if (t == "int") return "float(" + x + ")";
    if (t == "vec3") return "dot(" + x + ", vec3(1.0))";
    return x;
}

std::string fragmentSource(const BlockShape& shape)
{
    std::string decl, sum = "    float sum = float(applyTexture);\n";
    if (shape.hasGlobal) {
        decl += "layout(std140) uniform phGlobal {\n";
        for (const Member& m : globalMembers) {
            if (dropped(shape, m.name)) continue;
            decl += std::string("    ") + m.type + " " + m.name + ";\n";
            sum += "    sum += " + use(m, "") + ";\n";
        }
        decl += "};\n";
    }
    if (shape.hasLights) {
        decl += "struct phLight {\n";
        // With probe 3 the loop reads elements 0 to 2, with probe 0 none. The second bound keeps
        // the index inside a shortened array when probe is larger.
        sum += "    for (int i = 0; i < probe && i < " + std::to_string(shape.lightCount) + "; ++i) {\n";
        for (const Member& m : lightMembers) {
            if (dropped(shape, m.name)) continue;
            decl += std::string("    ") + m.type + " " + m.name + ";\n";
            sum += "        sum += " + use(m, "Lights[i].") + ";\n";
        }
        sum += "    }\n";
        decl += "};\nlayout(std140) uniform phLightArray {\n    phLight Lights[" + std::to_string(shape.lightCount) +
                "];\n";
        if (shape.extraLightMember) {
            decl += "    vec4 Extra;\n";
            sum += "    sum += Extra.x;\n";
        }
        decl += "};\n";
    }

    // The colour names Lights[2] and members of both blocks, so a shape without them gets a
    // constant colour to keep the shader valid. An array of 2 lights, for example, gives
    // vec4(0.0).
    const bool full = shape.hasGlobal && shape.hasLights && shape.lightCount >= 3 && shape.droppedMembers.empty();
    const std::string colour = full ? "vec4(GlobalAmbientColor.r, Lights[2].DiffuseColor.g,\n"
                                      "        Lights[2].IsEnabled ? 1.0 : 0.0, EnableSpecular ? 1.0 : 0.0)"
                                    : "vec4(0.0)";
    return "#version 330 core\n" + decl +
           "uniform int applyTexture;\n"
           "uniform int probe;\n"
           "out vec4 fragColor;\n"
           "void main()\n{\n" +
           sum + "    fragColor = " + colour + ";\n    if (probe > 0) fragColor = vec4(sum);\n}\n";
}

GLuint compile(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A shader that failed is still returned; the link in buildTestProgram then fails too, and the
    // caller gets its 0 from there.
    if (!ok) {
        std::vector<char> log(4096);
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        ADD_FAILURE() << "test shader does not compile:\n" << log.data() << "\n" << source;
    }
    return shader;
}

}  // namespace

GLuint buildTestProgram(const BlockShape& shape)
{
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource(shape));
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it once the program is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);

    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        ADD_FAILURE() << "test program does not link:\n" << log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}
