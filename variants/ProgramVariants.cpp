// Program variants: built for the lights as a setup arranges them, when a program is
// registered and when a setup is loaded, and drawn once ahead in every culling state, so that
// no key or panel switch waits for a compile; and the view programs, which draw every view of
// the display from uniforms.
#include "variants/ProgramVariants.h"
#include "resets/ResetRegistry.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/DiagnosticSink.h"
#include "display/DisplayView.h"
#include "lighting/LumaKit.h"
#include "lighting/phLightingRecords.h"
#include "render/ChangeCount.h"
#include "render/ProgramSelect.h"
#include "render/ViewMatrix.h"
#include "shaders/GlShaderMgr.h"
#include "shaders/ShaderLog.h"
#include "shaders/UniformCopy.h"
#include "variants/VariantDefines.h"

namespace {

// A variant and the text it was built for; program 0: not built, or did not build.
struct Variant {
    std::string defines;
    GLuint program = 0;
    bool tried = false;  // built for defines, or found not to build for them
};

// A view program and where it has the uniforms that say which view it draws (-1: unused). Its
// variant's text is the switches it was built for: the number-of-lights variant's, or the
// any-number variant's.
struct ViewProgram {
    Variant variant;
    GLint show = -1, light = -1, halfway = -1, eyeToWorld = -1;
    bool tried = false;     // built, or found not to build: not tried again while registered
    bool loaded = false;    // its uniforms hold shown
    DisplayView shown;
};

struct Family {
    GLuint vertexShader = 0;
    std::vector<std::string> texts;     // the fragment shader's texts, in order
    std::string vertexText;             // the vertex shader's block, for per-vertex lighting
    std::string blockNames;             // for messages
    std::vector<UniformSlot> uniforms;
    Variant arrangement;                // for the setup's lights (variantDefines)
    Variant count;                      // for their number alone (countVariantDefines)
    Variant anyCount;                   // for any number of lights (anyCountVariantDefines)
    // Every view of the display, [per vertex][for any number of lights]: for the setup's number
    // of lights (the loop unrolled over those alone), and for any number, which draws after a
    // panel switch that adds or removes a light.
    ViewProgram views[2][2];
    bool buildWanted = true;            // at the next selection
    GLuint holder = 0;                  // the member drawn last: it holds the current values
};

std::map<GLuint, Family> families;
// Where a view's program has each uniform of the registered program, slot by slot (-1: not at
// all, as applyTexture in a view that leaves the texture out). The other members have them at
// the registered program's locations.
std::map<GLuint, std::vector<GLint>> viewLocations;
bool enabled = true;
// The warm-up's draws: the members in two culling states, in this order; all done when no
// build asks for it.
const VariantMember warmedMembers[] = {VariantMember::Arrangement, VariantMember::Count, VariantMember::AnyCount,
                                       VariantMember::General, VariantMember::View, VariantMember::ViewPerVertex,
                                       VariantMember::ViewAnyCount, VariantMember::ViewPerVertexAnyCount};
constexpr int warmUpSteps = 2 * static_cast<int>(sizeof(warmedMembers) / sizeof(warmedMembers[0]));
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

// A view's own uniform locations, or null for a member at the registered program's.
const std::vector<GLint>* locationsOf(GLuint program)
{
    const auto found = viewLocations.find(program);
    return found == viewLocations.end() ? nullptr : &found->second;
}

void reportFailure(const Family& family, const std::string& what)
{
    DiagnosticSink::Write("LumaKit: a program variant of " + family.blockNames + " " + what +
                          "; drawing with the general program.\n");
}

// A shader of kind compiled from texts; 0, reported, when it does not compile.
GLuint compileTexts(const Family& family, GLenum kind, const std::vector<std::string>& texts)
{
    std::vector<const GLchar*> pointers;
    std::vector<GLint> lengths;
    for (const std::string& text : texts) {
        pointers.push_back(text.c_str());
        lengths.push_back(static_cast<GLint>(text.size()));
    }
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, static_cast<GLsizei>(texts.size()), pointers.data(), lengths.data());
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    const std::string log = shaderInfoLog(shader);
    glDeleteShader(shader);
    reportFailure(family, "did not compile:\n" + log);
    return 0;
}

// The program of family's vertex shader (or vertex, when not 0) and a fragment shader of
// fragmentTexts; 0 as buildVariant says.
GLuint linkVariant(const Family& family, GLuint vertex, const std::vector<std::string>& fragmentTexts,
                   bool ownLocations = false)
{
    noteSceneChange();  // a program built: the frames after it draw with it
    const GLuint fragment = compileTexts(family, GL_FRAGMENT_SHADER, fragmentTexts);
    if (fragment == 0) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex ? vertex : family.vertexShader);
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
    // A view's program keeps its own locations (its uniforms are copied by name); it may lack
    // those it does not use.
    bool sameLocations = true;
    std::vector<GLint> locations(family.uniforms.size());
    for (size_t i = 0; i < family.uniforms.size(); ++i) {
        locations[i] = glGetUniformLocation(program, family.uniforms[i].name.c_str());
        sameLocations = sameLocations && locations[i] == family.uniforms[i].location;
    }
    if ((!sameLocations && !ownLocations) || !phRegisterRebuiltProgram(program)) {
        glDeleteProgram(program);
        return 0;
    }
    if (ownLocations) viewLocations[program] = locations;
    return program;
}

// Builds the variant of family for defines; 0 when it does not build, or when its uniforms do
// not sit at the registered program's locations, which the scene keeps and uses for every
// variant. That happens without a fault when a fixed switch leaves a uniform unused (an
// edited lighting block that lights nothing): the general program then draws, and nothing is
// reported.
GLuint buildVariant(const Family& family, const std::string& defines)
{
    std::vector<std::string> texts = family.texts;
    texts.insert(texts.begin() + 1, defines);
    return linkVariant(family, 0, texts);
}

// text with more put after its first line (the #version line), so that all of text sees it.
// The first line goes alone, without its line end: the web build puts its precision
// statements after a version line, and the next text then starts a line of its own.
std::vector<std::string> withDefinesAtTop(const std::string& text, const std::string& more)
{
    const size_t cut = std::min(text.find('\n'), text.size());
    return {text.substr(0, cut), "\n" + more, text.substr(std::min(cut + 1, text.size()))};
}

// The view program of family for a variant's switches (the number-of-lights or the any-number
// variant's), per vertex or per fragment: those switches, the halfway vector read from
// phViewHalfway where the view sets it, and the view's own lines, seen by both shaders' main.
// Per vertex, the vertex shader is built too, with the lighting block after it.
GLuint buildView(const Family& family, std::string defines, bool perVertex)
{
    const std::string line = "#define phHalfwayVector UseHalfwayVector\n";
    const size_t at = defines.find(line);
    if (at == std::string::npos) return 0;
    defines.replace(at, line.size(),
                    "uniform int phViewHalfway;\n"
                    "#define phHalfwayVector (phViewHalfway < 0 ? UseHalfwayVector : phViewHalfway != 0)\n");
    defines += displayViewDefines(perVertex);
    std::vector<std::string> fragmentTexts = withDefinesAtTop(family.texts[0], defines);
    fragmentTexts.insert(fragmentTexts.end(), family.texts.begin() + 1, family.texts.end());
    GLuint vertex = 0;
    if (perVertex && !family.vertexText.empty() && family.texts.size() > 1) {
        std::vector<std::string> vertexTexts = withDefinesAtTop(family.vertexText, defines);
        vertexTexts.push_back(family.texts[1]);  // the lighting block
        vertex = compileTexts(family, GL_VERTEX_SHADER, vertexTexts);
        if (vertex == 0) return 0;
    }
    const GLuint program = linkVariant(family, vertex, fragmentTexts, true);
    if (vertex) glDeleteShader(vertex);  // goes with the program
    return program;
}

// drawn, the member of family drawn next, with the values of the member drawn last.
GLuint holdWith(Family& family, GLuint drawn)
{
    if (drawn != family.holder) {
        copyUniforms(family.uniforms, family.holder, drawn, locationsOf(family.holder), locationsOf(drawn));
        family.holder = drawn;
    }
    return drawn;
}

// The view program of family, per vertex or not, for any number of lights or for the number
// loaded, built at its first use (the warm-up's, or a view chosen before it); its program is 0
// when it does not build.
ViewProgram& viewMember(Family& family, bool perVertex, bool anyCount)
{
    ViewProgram& view = family.views[perVertex][anyCount];
    if (view.tried) return view;
    view.tried = true;
    view.variant.defines = anyCount ? wantedTexts().anyCount : wantedTexts().count;
    view.variant.program = buildView(family, view.variant.defines, perVertex);
    const GLuint program = view.variant.program;
    if (program) {
        view.show = glGetUniformLocation(program, "phViewShow");
        view.light = glGetUniformLocation(program, "phViewLight");
        view.halfway = glGetUniformLocation(program, "phViewHalfway");
        view.eyeToWorld = glGetUniformLocation(program, "phEyeToWorld");
    }
    return view;
}

// Makes view's program current with its uniforms set to draw drawn (which part, which light,
// the halfway vector), and the camera's rotation back to world space (for the normals).
void loadView(ViewProgram& view, const DisplayView& drawn)
{
    glUseProgram(view.variant.program);
    if (!view.loaded || !(view.shown == drawn)) {
        glUniform1i(view.show, static_cast<int>(drawn.show));
        glUniform1i(view.light, drawn.light);
        glUniform1i(view.halfway, drawn.halfway);
        view.loaded = true;
        view.shown = drawn;
    }
    if (view.eyeToWorld < 0) return;
    float rotation[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) rotation[3 * c + r] = static_cast<float>(viewMatrix.At(c, r));  // transposed
    glUniformMatrix3fv(view.eyeToWorld, 1, GL_FALSE, rotation);
}

// The view program for drawn, ready to draw: the one for the number of lights loaded while it
// fits, else the one for any number (or, for the warm-up, the one anyCount names); 0 when it
// does not build.
GLuint viewProgramFor(Family& family, const DisplayView& drawn, int anyCount = -1)
{
    ViewProgram* chosen = &viewMember(family, drawn.perVertex, anyCount == 1);
    if (anyCount < 0 && (chosen->variant.program == 0 || chosen->variant.defines != wantedTexts().count))
        chosen = &viewMember(family, drawn.perVertex, true);
    ViewProgram& view = *chosen;
    if (view.variant.program == 0) return 0;
    holdWith(family, view.variant.program);
    loadView(view, drawn);
    return view.variant.program;
}

// Deletes view's program, to be built again at its next use.
void dropView(ViewProgram& view)
{
    if (view.variant.program) {
        glDeleteProgram(view.variant.program);
        noteSceneChange();
    }
    viewLocations.erase(view.variant.program);
    view = ViewProgram{};
}

// Deletes family's view programs (with the registered program, which is going too).
void dropViews(Family& family)
{
    for (auto& pair : family.views)
        for (ViewProgram& view : pair) dropView(view);
}

// Deletes variant's program unless its text is still the one wanted; the values it holds go
// to the registered program first.
void dropUnless(Family& family, GLuint registered, Variant& variant, const std::string& defines)
{
    if (variant.program == 0 || variant.defines == defines) return;
    if (family.holder == variant.program) holdWith(family, registered);
    glDeleteProgram(variant.program);
    noteSceneChange();
    variant = Variant{};
}

bool warmingUp = false;  // a warm-up draw is under way

// variant built for defines unless it is already (or was tried for them and did not build). A
// build outside the warm-up starts the warm-up again, so that the new program is drawn in both
// culling states before a key needs it.
void buildFor(Family& family, Variant& variant, const std::string& defines)
{
    if (variant.tried && variant.defines == defines) return;
    variant.defines = defines;
    variant.tried = true;
    variant.program = buildVariant(family, defines);
    if (variant.program != 0 && !warmingUp) warmUpStep = 0;
}

// variant built at its first draw since the setup: never again for another text before the
// next setup (what a panel switch asks for then, the any-number variant draws).
void buildOnce(Family& family, Variant& variant, const std::string& defines)
{
    if (!variant.tried) buildFor(family, variant, defines);
}

// The arrangement's variant of family for the switches loaded now; one already built for them
// stays. The number-of-lights and any-number variants are built when first drawn: by the
// warm-up after the first frames, or by a panel switch that changes the arrangement before
// it. So the first frame compiles only what it draws, which keeps start-up and its peak
// memory down.
void buildFamily(GLuint registered, Family& family)
{
    family.buildWanted = false;
    const WantedTexts& texts = wantedTexts();
    dropUnless(family, registered, family.arrangement, texts.arrangement);
    dropUnless(family, registered, family.count, texts.count);
    buildFor(family, family.arrangement, texts.arrangement);
    // The view programs for a number of lights no longer loaded go; the warm-up builds them
    // for the new one.
    for (auto& pair : family.views) {
        ViewProgram& counted = pair[0];
        if (!counted.tried || counted.variant.defines == texts.count) continue;
        if (family.holder == counted.variant.program) holdWith(family, registered);
        dropView(counted);
    }
}

// The lit picture drawn by a view program, for the warm-up.
DisplayView litView(bool perVertex)
{
    DisplayView view;
    view.perVertex = perVertex;
    return view;
}

GLuint chosenMember(GLuint registered, Family& family)
{
    switch (forced) {
    case VariantMember::Arrangement: return family.arrangement.program ? family.arrangement.program : registered;
    case VariantMember::Count:
        buildOnce(family, family.count, wantedTexts().count);
        return family.count.program ? family.count.program : registered;
    case VariantMember::AnyCount:
        buildOnce(family, family.anyCount, wantedTexts().anyCount);
        return family.anyCount.program ? family.anyCount.program : registered;
    case VariantMember::General: return registered;
    case VariantMember::View:
    case VariantMember::ViewPerVertex:
    case VariantMember::ViewAnyCount:
    case VariantMember::ViewPerVertexAnyCount: {
        const bool perVertex = forced == VariantMember::ViewPerVertex || forced == VariantMember::ViewPerVertexAnyCount;
        const bool anyCount = forced == VariantMember::ViewAnyCount || forced == VariantMember::ViewPerVertexAnyCount;
        const GLuint view = viewProgramFor(family, litView(perVertex), anyCount ? 1 : 0);
        return view ? view : registered;
    }
    case VariantMember::Chosen: break;
    }
    const WantedTexts& texts = wantedTexts();
    if (family.arrangement.program && family.arrangement.defines == texts.arrangement) return family.arrangement.program;
    buildOnce(family, family.count, texts.count);
    if (family.count.program && family.count.defines == texts.count) return family.count.program;
    buildOnce(family, family.anyCount, texts.anyCount);
    if (family.anyCount.program) return family.anyCount.program;
    return registered;
}

void programDeleted(GLuint program) { forgetProgramVariants(program); }

}  // namespace

void registerProgramVariants(GLuint program, GLuint vertexShader, int count, const char* const blocks[],
                             const char* vertexBlock)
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
    const int vertexIndex = vertexBlock ? GlShaderMgr::FindShdrInfo(vertexBlock) : -1;
    if (vertexIndex >= 0) family.vertexText = GlShaderMgr::Registry()[static_cast<size_t>(vertexIndex)].source;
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
    // A view of the display draws with its own program; where that does not build, the lit
    // picture draws.
    if (!isLitPicture(drawnView) && forced == VariantMember::Chosen) {
        const GLuint view = viewProgramFor(family, drawnView);
        if (view) return view;
    }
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
        for (const auto& pair : found->second.views)
            for (const ViewProgram& view : pair)
                if (view.variant.program) all.push_back(view.variant.program);
    }
    all.push_back(program);
    return all;
}

void forgetProgramVariants(GLuint program)
{
    const auto found = families.find(program);
    if (found == families.end()) return;
    noteSceneChange();
    for (const Variant* variant : {&found->second.arrangement, &found->second.count, &found->second.anyCount})
        if (variant->program) glDeleteProgram(variant->program);
    dropViews(found->second);
    families.erase(found);
}

bool warmUpProgramVariants(void (*drawScene)())
{
    if (!enabled) return false;
    if (warmUpStep >= warmUpSteps) return false;
    // Member by member, the culling state the frames draw in first.
    const bool culled = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    const bool cull = warmUpStep % 2 == 0 ? culled : !culled;
    forced = warmedMembers[warmUpStep / 2];
    noteSceneChange();  // a warm-up draw: the next frame checks for its errors
    if (cull != culled) cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    warmingUp = true;
    drawScene();
    warmingUp = false;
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
        noteSceneChange();
        // Whichever member is drawn next takes the values from the one drawn last.
        for (auto& entry : families) {
            Family& family = entry.second;
            if (!on && family.holder != entry.first) {
                copyUniforms(family.uniforms, family.holder, entry.first, locationsOf(family.holder), locationsOf(entry.first));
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
    viewLocations.clear();
    enabled = true;
    warmUpStep = warmUpSteps;
    forced = VariantMember::Chosen;
    wanted = WantedTexts{};
}

namespace {
const ResetRegistration registration("variants/ProgramVariants", resetProgramVariantsState);
}
