// Program variants: built for the lights as a setup arranges them, when a program is
// registered and when a setup is loaded, and drawn once ahead in every culling state, so that
// no key or panel switch waits for a compile.
#include "variants/ProgramVariants.h"
#include "resets/ResetRegistry.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/DiagnosticSink.h"
#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "render/ProgramSelect.h"
#include "shaders/GlShaderMgr.h"
#include "variants/VariantDefines.h"

namespace {

// One uniform of the default block, as the registered program has it.
struct UniformSlot {
    std::string name;
    GLenum type = 0;
    GLint location = -1;
};

// A variant and the text it was built for; program 0: not built, or did not build.
struct Variant {
    std::string defines;
    GLuint program = 0;
};

struct Family {
    GLuint vertexShader = 0;
    std::vector<std::string> texts;     // the fragment shader's texts, in order
    std::string blockNames;             // for messages
    std::vector<UniformSlot> uniforms;
    Variant arrangement;                // for the setup's lights (variantDefines)
    Variant count;                      // for their number alone (countVariantDefines)
    Variant anyCount;                   // for any number of lights (anyCountVariantDefines)
    bool buildWanted = true;            // at the next selection
    GLuint holder = 0;                  // the member drawn last: it holds the current values
};

std::map<GLuint, Family> families;
bool enabled = true;
// The warm-up's draws: four members in two culling states; all done when no build asks for it.
constexpr int warmUpSteps = 8;
int warmUpStep = warmUpSteps;
VariantMember forced = VariantMember::Chosen;

// The two texts for the switches last loaded, recomputed only after a load.
struct WantedTexts {
    unsigned long serial = ~0ul;
    std::string arrangement, count;
    std::string anyCount = anyCountVariantDefines();
};
WantedTexts wanted;

const WantedTexts& wantedTexts()
{
    const phLoadedRecords& loaded = phLastLoaded();
    if (loaded.serial != wanted.serial) {
        wanted.serial = loaded.serial;  // anyCount never changes
        wanted.arrangement = variantDefines(loaded.global, loaded.lights);
        wanted.count = countVariantDefines(loaded.global);
    }
    return wanted;
}

bool uniformIsFloat(GLenum type)
{
    switch (type) {
    case GL_FLOAT: case GL_FLOAT_VEC2: case GL_FLOAT_VEC3: case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2: case GL_FLOAT_MAT3: case GL_FLOAT_MAT4:
        return true;
    default:
        return false;
    }
}

std::vector<UniformSlot> defaultBlockUniforms(GLuint program)
{
    std::vector<UniformSlot> slots;
    GLint count = 0, longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<GLchar> name(static_cast<size_t>(longest > 0 ? longest : 1) + 1, 0);
    for (GLint i = 0; i < count; ++i) {
        const GLuint index = static_cast<GLuint>(i);
        GLint block = -1;
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        if (block != -1) continue;  // the lighting blocks live in the shared buffer
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(program, index, static_cast<GLsizei>(name.size()), &length, &size, &type, name.data());
        std::string base(name.data(), static_cast<size_t>(length));
        if (size > 1 && base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0) base.resize(base.size() - 3);
        for (GLint k = 0; k < size; ++k) {
            UniformSlot slot;
            slot.name = size > 1 ? base + "[" + std::to_string(k) + "]" : base;
            slot.type = type;
            slot.location = glGetUniformLocation(program, slot.name.c_str());
            slots.push_back(slot);
        }
    }
    return slots;
}

// Gives to the values that from has, uniform by uniform, and leaves to current. All values are
// read while from is current and written while to is: the web build resolves a location
// against the current program.
void copyUniforms(const std::vector<UniformSlot>& slots, GLuint from, GLuint to)
{
    struct Value {
        GLfloat f[16];
        GLint n[4];
    };
    std::vector<Value> values(slots.size(), Value{});
    glUseProgram(from);
    for (size_t i = 0; i < slots.size(); ++i) {
        const UniformSlot& u = slots[i];
        if (u.location < 0) continue;
        if (uniformIsFloat(u.type)) glGetUniformfv(from, u.location, values[i].f);
        else glGetUniformiv(from, u.location, values[i].n);
    }
    glUseProgram(to);
    for (size_t i = 0; i < slots.size(); ++i) {
        const UniformSlot& u = slots[i];
        const GLfloat* f = values[i].f;
        const GLint* n = values[i].n;
        if (u.location < 0) continue;
        switch (u.type) {
        case GL_FLOAT: glUniform1fv(u.location, 1, f); break;
        case GL_FLOAT_VEC2: glUniform2fv(u.location, 1, f); break;
        case GL_FLOAT_VEC3: glUniform3fv(u.location, 1, f); break;
        case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, f); break;
        case GL_FLOAT_MAT2: glUniformMatrix2fv(u.location, 1, GL_FALSE, f); break;
        case GL_FLOAT_MAT3: glUniformMatrix3fv(u.location, 1, GL_FALSE, f); break;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(u.location, 1, GL_FALSE, f); break;
        case GL_INT_VEC2: case GL_BOOL_VEC2: glUniform2iv(u.location, 1, n); break;
        case GL_INT_VEC3: case GL_BOOL_VEC3: glUniform3iv(u.location, 1, n); break;
        case GL_INT_VEC4: case GL_BOOL_VEC4: glUniform4iv(u.location, 1, n); break;
        default: glUniform1iv(u.location, 1, n); break;    // int, bool and the samplers
        }
    }
}

void reportFailure(const Family& family, const std::string& what)
{
    DiagnosticSink::Write("LumaKit: a program variant of " + family.blockNames + " " + what +
                          "; drawing with the general program.\n");
}

// Builds the variant of family for defines; 0 when it does not build, or when its uniforms do
// not sit at the registered program's locations, which the scene keeps and uses for every
// variant. That happens without a fault when a fixed switch leaves a uniform unused (an
// edited lighting block that lights nothing): the general program then draws, and nothing is
// reported.
GLuint buildVariant(const Family& family, const std::string& defines)
{
    std::vector<const GLchar*> texts;
    std::vector<GLint> lengths;
    for (size_t i = 0; i < family.texts.size(); ++i) {
        texts.push_back(family.texts[i].c_str());
        lengths.push_back(static_cast<GLint>(family.texts[i].size()));
        if (i == 0) {
            texts.push_back(defines.c_str());
            lengths.push_back(static_cast<GLint>(defines.size()));
        }
    }
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(fragment, static_cast<GLsizei>(texts.size()), texts.data(), lengths.data());
    glCompileShader(fragment);
    GLint compiled = GL_FALSE;
    glGetShaderiv(fragment, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        GLint length = 0;
        glGetShaderiv(fragment, GL_INFO_LOG_LENGTH, &length);
        std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 0) + 1, 0);
        glGetShaderInfoLog(fragment, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(fragment);
        reportFailure(family, std::string("did not compile:\n") + log.data());
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, family.vertexShader);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(fragment);  // goes with the program
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        reportFailure(family, "did not link");
        return 0;
    }
    bool sameLocations = true;
    for (const UniformSlot& u : family.uniforms)
        sameLocations = sameLocations && glGetUniformLocation(program, u.name.c_str()) == u.location;
    if (!sameLocations || !phRegisterRebuiltProgram(program)) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// drawn, the member of family drawn next, with the values of the member drawn last.
GLuint holdWith(Family& family, GLuint drawn)
{
    if (drawn != family.holder) {
        copyUniforms(family.uniforms, family.holder, drawn);
        family.holder = drawn;
    }
    return drawn;
}

// Deletes variant's program unless its text is still the one wanted; the values it holds go
// to the registered program first.
void dropUnless(Family& family, GLuint registered, Variant& variant, const std::string& defines)
{
    if (variant.program == 0 || variant.defines == defines) return;
    if (family.holder == variant.program) holdWith(family, registered);
    glDeleteProgram(variant.program);
    variant = Variant{};
}

void buildFor(Family& family, Variant& variant, const std::string& defines)
{
    if (variant.program != 0 && variant.defines == defines) return;
    variant.defines = defines;
    variant.program = buildVariant(family, defines);
    if (variant.program != 0) warmUpStep = 0;
}

// Both variants of family for the switches loaded now; those already built for them stay.
void buildFamily(GLuint registered, Family& family)
{
    family.buildWanted = false;
    const WantedTexts& texts = wantedTexts();
    dropUnless(family, registered, family.arrangement, texts.arrangement);
    dropUnless(family, registered, family.count, texts.count);
    buildFor(family, family.arrangement, texts.arrangement);
    buildFor(family, family.count, texts.count);
    buildFor(family, family.anyCount, texts.anyCount);
}

GLuint chosenMember(GLuint registered, const Family& family)
{
    switch (forced) {
    case VariantMember::Arrangement: return family.arrangement.program ? family.arrangement.program : registered;
    case VariantMember::Count: return family.count.program ? family.count.program : registered;
    case VariantMember::AnyCount: return family.anyCount.program ? family.anyCount.program : registered;
    case VariantMember::General: return registered;
    case VariantMember::Chosen: break;
    }
    const WantedTexts& texts = wantedTexts();
    if (family.arrangement.program && family.arrangement.defines == texts.arrangement) return family.arrangement.program;
    if (family.count.program && family.count.defines == texts.count) return family.count.program;
    if (family.anyCount.program) return family.anyCount.program;
    return registered;
}

void programDeleted(GLuint program) { forgetProgramVariants(program); }

}  // namespace

void registerProgramVariants(GLuint program, GLuint vertexShader, int count, const char* const blocks[])
{
    forgetProgramVariants(program);
    if (program == 0 || vertexShader == 0 || count < 1) return;
    Family family;
    family.vertexShader = vertexShader;
    for (int i = 0; i < count; ++i) {
        const int index = GlShaderMgr::FindShdrInfo(blocks[i]);
        if (index < 0) return;
        family.texts.push_back(GlShaderMgr::Registry()[static_cast<size_t>(index)].source);
        family.blockNames += (i ? ", " : "") + std::string(blocks[i]);
    }
    family.uniforms = defaultBlockUniforms(program);
    family.holder = program;
    families[program] = std::move(family);
    setProgramVariantHook(programVariantFor);
    GlShaderMgr::SetProgramDeletedHook(programDeleted);
}

GLuint programVariantFor(GLuint program)
{
    // While the buffer's layout is known to be wrong no variant could pass its layout check:
    // the programs built from the files draw, as they did before there were variants.
    if (!enabled || phLayoutNeedsMending()) return program;
    const auto found = families.find(program);
    if (found == families.end()) return program;
    Family& family = found->second;
    if (family.buildWanted) buildFamily(program, family);
    return holdWith(family, chosenMember(program, family));
}

void rebuildProgramVariants()
{
    for (auto& entry : families) entry.second.buildWanted = true;
}

std::vector<GLuint> programAndVariants(GLuint program)
{
    std::vector<GLuint> all;
    const auto found = families.find(program);
    if (found != families.end()) {
        if (found->second.arrangement.program) all.push_back(found->second.arrangement.program);
        if (found->second.count.program) all.push_back(found->second.count.program);
        if (found->second.anyCount.program) all.push_back(found->second.anyCount.program);
    }
    all.push_back(program);
    return all;
}

void forgetProgramVariants(GLuint program)
{
    const auto found = families.find(program);
    if (found == families.end()) return;
    for (const Variant* variant : {&found->second.arrangement, &found->second.count, &found->second.anyCount})
        if (variant->program) glDeleteProgram(variant->program);
    families.erase(found);
}

bool warmUpProgramVariants(void (*drawScene)())
{
    if (warmUpStep >= warmUpSteps || !enabled) return false;
    // Member by member, the culling state the frames draw in first.
    static const VariantMember members[] = {VariantMember::Arrangement, VariantMember::Count, VariantMember::AnyCount,
                                            VariantMember::General};
    const bool culled = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    const bool cull = warmUpStep % 2 == 0 ? culled : !culled;
    forced = members[warmUpStep / 2];
    if (cull != culled) cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    drawScene();
    forced = VariantMember::Chosen;
    if (cull != culled) culled ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    ++warmUpStep;
    return true;
}

void forceVariantMember(VariantMember member) { forced = member; }

bool variantBuildsWaiting()
{
    if (!enabled) return false;
    for (const auto& entry : families)
        if (entry.second.buildWanted) return true;
    return warmUpStep < warmUpSteps;
}

void setProgramVariantsEnabled(bool on)
{
    if (enabled != on) {
        // Whichever member is drawn next takes the values from the one drawn last.
        for (auto& entry : families) {
            Family& family = entry.second;
            if (!on && family.holder != entry.first) {
                copyUniforms(family.uniforms, family.holder, entry.first);
                family.holder = entry.first;
            }
        }
    }
    enabled = on;
}

int programVariantCount()
{
    int count = 0;
    for (const auto& entry : families)
        count += (entry.second.arrangement.program != 0) + (entry.second.count.program != 0) +
                 (entry.second.anyCount.program != 0);
    return count;
}

void resetProgramVariantsState()
{
    families.clear();
    enabled = true;
    warmUpStep = warmUpSteps;
    forced = VariantMember::Chosen;
    wanted = WantedTexts{};
}

namespace {
const ResetRegistration registration("variants/ProgramVariants", resetProgramVariantsState);
}
