// The display's views drawn by the demo's real programs (the view programs the variants build)
// against the views on the CPU; per-vertex lighting against the reference lit at the quad's
// corners and interpolated; the split's halves against the two whole views; no view builds a
// program after the warm-up.
#include "display/DisplayPasses.h"
#include "display/DisplayView.h"
#include "lighting/phLightingRecords.h"
#include "math/Mat4.h"
#include "render/ProgramSelect.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "tests/assets/DemoPrograms.h"
#include "tests/assets/QuadScene.h"
#include "tests/display/ViewReference.h"
#include "tests/support/GlTestContext.h"
#include "variants/ProgramVariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double tolerance = 2.0 / 255.0;   // per channel, as the lighting reference tests

struct Scene {
    phGlobalData global;
    phLightData lights[phMaxLights];
    phMaterialData material;
    QuadPose pose = QuadPose::Facing;
    bool textured = false;      // applyTexture 1 with a mid-grey texture: a view ignores it
};

// Two lights over the Facing quad: light 0 an attenuated spot whose cone covers part of the
// quad, light 1 a plain point light; all four terms in every view.
Scene viewScene()
{
    Scene s;
    s.global.GlobalAmbientColor = {0.2, 0.15, 0.1};
    s.global.NumLights = 2;
    phLightData& a = s.lights[0];
    a.IsEnabled = true;
    a.IsSpotLight = true;
    a.IsAttenuated = true;
    a.Position = {0.0, 0.3, -1.0};
    a.SpotDirection = {0.1, -0.1, -1.0};
    a.SpotCosCutoff = 0.9f;
    a.SpotExponent = 6.0f;
    a.ConstantAttenuation = 0.6f;
    a.LinearAttenuation = 0.1f;
    a.QuadraticAttenuation = 0.02f;
    a.AmbientColor = {0.1, 0.1, 0.1};
    a.DiffuseColor = {0.7, 0.6, 0.5};
    a.SpecularColor = {0.6, 0.6, 0.6};
    phLightData& b = s.lights[1];
    b.IsEnabled = true;
    b.Position = {-2.5, -2.0, 0.0};
    b.AmbientColor = {0.05, 0.05, 0.1};
    b.DiffuseColor = {0.2, 0.3, 0.5};
    b.SpecularColor = {0.3, 0.3, 0.5};
    s.material.EmissiveColor = {0.15, 0.05, 0.02};
    s.material.AmbientColor = {0.4, 0.35, 0.3};
    s.material.DiffuseColor = {0.6, 0.6, 0.55};
    s.material.SpecularColor = {0.5, 0.5, 0.5};
    s.material.SpecularExponent = 16.0f;
    return s;
}

// The camera's rotation for the normals: turned about a slanted axis, so that every channel of
// the world normal differs from the eye normal's.
Mat4 cameraRotation()
{
    Mat4 m;
    m.SetIdentity();
    m.Rotate(0.7, 1.0, 0.5, 0.2);
    return m;
}

Mat4 transposed(const Mat4& m)
{
    Mat4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t[4 * c + r] = m.At(c, r);
    return t;
}

using Image = std::vector<Vec3>;

double worstDifference(const Image& a, const Image& b, int& at)
{
    double worst = 0.0;
    at = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = std::max({std::fabs(a[i].x - b[i].x), std::fabs(a[i].y - b[i].y), std::fabs(a[i].z - b[i].z)});
        if (d > worst) worst = d, at = static_cast<int>(i);
    }
    return worst;
}

std::string pixelText(const Image& image, int i)
{
    const Vec3& c = image[static_cast<size_t>(i)];
    return "(" + std::to_string(c.x * 255) + ", " + std::to_string(c.y * 255) + ", " + std::to_string(c.z * 255) + ")";
}

Image expectedView(const Scene& s, const DisplayView& view)
{
    Image image;
    for (int y = 0; y < quadViewSize; ++y)
        for (int x = 0; x < quadViewSize; ++x)
            image.push_back(viewReference(s.global, s.lights, s.material, quadSurfaceAt(s.pose, x, y), view,
                                          transposed(cameraRotation())));
    return image;
}

GLuint greyTexture()
{
    static GLuint texture = 0;
    if (texture) return texture;
    const unsigned char texel[3] = {128, 128, 128};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

// The scene drawn by drawScene, for the display's passes (which take a plain function).
const Scene* sceneToDraw = nullptr;

// With the scene's lights loaded, selects the Phong program as the frames do (the view being
// drawn picks its program, the lit picture the variant for the lights) and draws the quad.
void drawScene()
{
    const Scene& s = *sceneToDraw;
    s.global.LoadIntoUbo();
    for (int i = 0; i < phMaxLights; ++i) s.lights[i].LoadIntoUbo(i);
    selectProgram(demoPrograms().phongProgram);
    s.material.LoadIntoAttribs();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, greyTexture());
    glUniform1i(glGetUniformLocation(selectedDrawProgram(), "theTextureMap"), 0);
    glUniform1i(applyTextureLoc, s.textured ? 1 : 0);
    drawQuad(s.pose);
}

Image toImage(const std::vector<unsigned char>& rgba)
{
    Image image;
    for (int y = 0; y < quadViewSize; ++y)
        for (int x = 0; x < quadViewSize; ++x) image.push_back(pixelColor(rgba, x, y));
    return image;
}

// The scene as the display draws it with settings, read back.
std::vector<unsigned char> render(const Scene& s, const DisplaySettings& settings)
{
    TestFramebuffer framebuffer(quadViewSize, quadViewSize);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    displaySettings = settings;
    sceneToDraw = &s;
    drawDisplayedScene(drawScene);
    EXPECT_TRUE(takeGlErrors().empty()) << "GL error drawing";
    return framebuffer.ReadRgba();
}

std::vector<unsigned char> render(const Scene& s, const DisplayView& view)
{
    DisplaySettings settings;
    settings.main = view;
    return render(s, settings);
}

class DisplayViews : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_GL_CONTEXT();
        const DemoPrograms& programs = demoPrograms();
        ASSERT_TRUE(programs.registeredPhong) << programs.diagnostics;
        resetProgramVariantsState();
        const char* blocks[] = {"fragmentShader_PhongPhong", "calcPhongLighting", "applyTextureMap"};
        registerProgramVariants(programs.phongProgram, programs.vertexShader, 3, blocks, "vertexShader_PhongPhong");
        windowWidth = windowHeight = quadViewSize;
        viewMatrix = cameraRotation();
    }
    void TearDown() override
    {
        if (acquireGlContext()) forgetProgramVariants(demoPrograms().phongProgram);
        setProgramVariantHook(nullptr);
        displaySettings = DisplaySettings{};
        viewMatrix.SetIdentity();
        windowWidth = 800;
        windowHeight = 600;
    }
};

DisplayView viewOf(Show show, int light = 0)
{
    DisplayView v;
    v.show = show;
    v.light = light;
    return v;
}

struct ViewCase {
    const char* name;
    DisplayView view;
    void (*change)(Scene&);
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

DisplayView halfwayOn()
{
    DisplayView v;
    v.halfway = 1;
    return v;
}

const ViewCase viewCases[] = {
    {"Lit", viewOf(Show::Lit), [](Scene&) {}},
    {"Normals", viewOf(Show::Normals), [](Scene&) {}},
    {"NormalsOfATiltedQuad", viewOf(Show::Normals), [](Scene& s) { s.pose = QuadPose::Tilted; }},
    {"NormalsOfATwoSidedBackFace", viewOf(Show::Normals), [](Scene& s) {
         s.pose = QuadPose::BackFacing;
         s.material.MaterialFlag = true;
     }},
    {"Emissive", viewOf(Show::Emissive), [](Scene&) {}},
    {"Ambient", viewOf(Show::Ambient), [](Scene&) {}},
    {"Diffuse", viewOf(Show::Diffuse), [](Scene&) {}},
    // The texture would halve the lit colour: a view shows the term before it.
    {"DiffuseOfATexturedQuad", viewOf(Show::Diffuse), [](Scene& s) { s.textured = true; }},
    {"DiffuseSwitchedOffIsBlack", viewOf(Show::Diffuse), [](Scene& s) { s.global.EnableDiffuse = false; }},
    {"Specular", viewOf(Show::Specular), [](Scene&) {}},
    {"SpecularWithTheHalfwayVector", viewOf(Show::Specular), [](Scene& s) { s.global.UseHalfwayVector = true; }},
    {"Attenuation", viewOf(Show::Attenuation, 0), [](Scene&) {}},
    {"AttenuationOfAnUnattenuatedLightIsWhite", viewOf(Show::Attenuation, 1), [](Scene&) {}},
    {"Spot", viewOf(Show::Spot, 0), [](Scene&) {}},
    {"LightOneAlone", viewOf(Show::Light, 0), [](Scene&) {}},
    {"LightTwoAlone", viewOf(Show::Light, 1), [](Scene&) {}},
    {"LightSwitchedOffAloneIsBlack", viewOf(Show::Light, 1), [](Scene& s) { s.lights[1].IsEnabled = false; }},
    {"LightBeyondNumLightsIsBlack", viewOf(Show::Light, 5), [](Scene&) {}},
    {"HalfwayVectorSetByTheView", halfwayOn(), [](Scene&) {}},
};

class DisplayViewCases : public DisplayViews, public testing::WithParamInterface<ViewCase> {};

TEST_P(DisplayViewCases, MatchesTheCpuView)
{
    Scene scene = viewScene();
    GetParam().change(scene);
    const Image expected = expectedView(scene, GetParam().view);
    const Image drawn = toImage(render(scene, GetParam().view));
    int at = 0;
    const double worst = worstDifference(drawn, expected, at);
    EXPECT_LE(worst, tolerance) << "worst pixel (" << at % quadViewSize << ", " << at / quadViewSize << "): drawn "
                                << pixelText(drawn, at) << ", expected " << pixelText(expected, at);
    // A view must show something other than the lit picture, or it tests nothing; the black
    // ones show black.
    if (!isLitPicture(GetParam().view)) {
        const Image lit = expectedView(scene, DisplayView{});
        EXPECT_GT(worstDifference(expected, lit, at), 0.05) << "the view is the lit picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayViewCases, testing::ValuesIn(viewCases),
                         [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// The black views are black, and the others are not: the fixture shows every part.
TEST_F(DisplayViews, TheFixtureShowsEveryPart)
{
    const Scene scene = viewScene();
    for (const ViewCase& c : viewCases) {
        Scene s = scene;
        c.change(s);
        const Image expected = expectedView(s, c.view);
        double brightest = 0.0;
        for (const Vec3& p : expected) brightest = std::max({brightest, p.x, p.y, p.z});
        const bool black = std::string(c.name).find("IsBlack") != std::string::npos;
        EXPECT_EQ(brightest == 0.0, black) << c.name << ": brightest channel " << brightest;
    }
}

// The quad's corners in eye space, in the order drawn (a fan: triangles 0 1 2 and 0 2 3), and
// their normals: the Facing quad's, or the BackFacing one's, wound the other way round.
struct Corners {
    Vec3 position[4];
    Vec3 normal;
};
const Corners facingCorners{{{-3, -3, -4}, {3, -3, -4}, {3, 3, -4}, {-3, 3, -4}}, {0, 0, 1}};
const Corners backCorners{{{-3, 3, -4}, {3, 3, -4}, {3, -3, -4}, {-3, -3, -4}}, {0, 0, -1}};

// The colour at eye point p of the flat quad, interpolated from the corners' colours over the
// fan's triangle that holds p. The quad lies at one depth, so the interpolation is linear in
// the window too.
Vec3 interpolated(const Corners& q, const Vec3 colours[4], const Vec3& p)
{
    for (int t = 1; t <= 2; ++t) {
        const Vec3 &a = q.position[0], &b = q.position[t], &c = q.position[t + 1];
        const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        const double wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
        const double wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
        const double wa = 1.0 - wb - wc;
        if (wa < -1e-9 || wb < -1e-9 || wc < -1e-9) continue;
        const Vec3 &ca = colours[0], &cb = colours[t], &cc = colours[t + 1];
        return {wa * ca.x + wb * cb.x + wc * cc.x, wa * ca.y + wb * cb.y + wc * cc.y, wa * ca.z + wb * cb.z + wc * cc.z};
    }
    return {};
}

// Per vertex: the reference lit at the quad's four corners and interpolated over its two
// triangles; a two-sided back face lit at its corners with the normal reversed.
TEST_F(DisplayViews, PerVertexIsTheCornersLitAndInterpolated)
{
    const struct {
        const char* what;
        QuadPose pose;
        bool twoSided;
        const Corners& corners;
    } cases[] = {
        {"front face", QuadPose::Facing, false, facingCorners},
        {"two-sided back face", QuadPose::BackFacing, true, backCorners},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene = viewScene();
        scene.pose = c.pose;
        scene.material.MaterialFlag = c.twoSided;
        scene.lights[0].IsSpotLight = false;    // a highlight in the middle, far from every corner
        scene.lights[0].Position = {0.0, 0.0, -2.0};
        scene.lights[0].DiffuseColor = {0.4, 0.3, 0.3};
        Vec3 lit[4];
        for (int k = 0; k < 4; ++k) {
            SurfacePoint p;
            p.position = c.corners.position[k];
            p.normal = c.corners.normal;
            p.frontFacing = c.pose == QuadPose::Facing;
            lit[k] = evaluateLighting(scene.global, scene.lights, scene.material, p, nullptr).color;
            // Interpolating the sum is interpolating each colour only where neither clamps.
            EXPECT_LT(std::max({lit[k].x, lit[k].y, lit[k].z}), 1.0) << "corner " << k << " clamps";
        }
        Image expected;
        for (int y = 0; y < quadViewSize; ++y)
            for (int x = 0; x < quadViewSize; ++x)
                expected.push_back(interpolated(c.corners, lit, quadSurfaceAt(scene.pose, x, y).position));
        DisplayView perVertex;
        perVertex.perVertex = true;
        const Image drawn = toImage(render(scene, perVertex));
        int at = 0;
        EXPECT_LE(worstDifference(drawn, expected, at), tolerance)
            << "worst pixel (" << at % quadViewSize << ", " << at / quadViewSize << "): drawn " << pixelText(drawn, at)
            << ", expected " << pixelText(expected, at);
        // The highlight in the middle is lost between the corners.
        const Image perFragment = toImage(render(scene, DisplayView{}));
        EXPECT_GT(worstDifference(perFragment, drawn, at), 0.2) << "per vertex looks as per fragment";
    }
}

// Per vertex, a view of one part is that part lit at the corners: on the flat quad with a
// directional light, the diffuse term is the same everywhere, exactly as per fragment.
TEST_F(DisplayViews, PerVertexViewOfAConstantTermIsThatTerm)
{
    Scene scene = viewScene();
    scene.lights[0] = phLightData();
    scene.lights[0].IsEnabled = true;
    scene.lights[0].IsDirectional = true;
    scene.lights[0].Position = {0.3, 0.4, 1.0};
    scene.lights[0].DiffuseColor = {0.8, 0.7, 0.6};
    scene.global.NumLights = 1;
    DisplayView view = viewOf(Show::Diffuse);
    view.perVertex = true;
    const Image expected = expectedView(scene, viewOf(Show::Diffuse));
    const Image drawn = toImage(render(scene, view));
    int at = 0;
    EXPECT_LE(worstDifference(drawn, expected, at), tolerance) << "drawn " << pixelText(drawn, at) << ", expected "
                                                               << pixelText(expected, at);
}

// The split: left of the divider exactly the main view, right of it exactly the right view,
// and between them the divider's two grey columns.
TEST_F(DisplayViews, SplitHalvesAreTheTwoWholeViews)
{
    const Scene scene = viewScene();
    DisplaySettings split;
    split.split = true;
    split.at = 0.5;
    split.right.perVertex = true;
    split.right.show = Show::Specular;
    const std::vector<unsigned char> left = render(scene, split.main);
    const std::vector<unsigned char> right = render(scene, split.right);
    const std::vector<unsigned char> both = render(scene, split);

    const int divider = quadViewSize / 2;
    int wrong = 0, differ = 0;
    for (int y = 0; y < quadViewSize; ++y) {
        for (int x = 0; x < quadViewSize; ++x) {
            const size_t i = 4 * static_cast<size_t>(y * quadViewSize + x);
            const bool line = x == divider - 1 || x == divider;
            const unsigned char grey[4] = {204, 204, 204, 255};
            const unsigned char* want = line ? grey : x < divider ? &left[i] : &right[i];
            for (int c = 0; c < 4; ++c) wrong += both[i + c] != want[c];
            differ += left[i] != right[i];
        }
    }
    EXPECT_EQ(wrong, 0) << "channels differing from the whole views";
    EXPECT_GT(differ, quadViewSize * quadViewSize / 2) << "the two views look alike: the test shows nothing";
}

// The lit picture with no split draws with the lit programs themselves: nothing is built.
TEST_F(DisplayViews, TheLitPictureBuildsNoViewProgram)
{
    const Scene scene = viewScene();
    render(scene, DisplayView{});
    const std::vector<GLuint> lit = programAndVariants(demoPrograms().phongProgram);
    render(scene, viewOf(Show::Normals));
    EXPECT_EQ(programAndVariants(demoPrograms().phongProgram).size(), lit.size() + 1);
}

}  // namespace

namespace {

// After the warm-up no view builds a program: with the setup's number of lights a view draws
// with the view program for that number; after a panel switch that changes the number (here
// one light fewer than the programs were built for) with the one for any number, and every
// view is still the CPU's.
TEST_F(DisplayViews, AfterTheWarmUpNoViewBuildsAProgramWhateverTheNumberOfLights)
{
    const Scene scene = viewScene();
    Scene more = scene;
    more.global.NumLights = scene.global.NumLights + 1;
    render(more, DisplayView{});
    {
        TestFramebuffer framebuffer(quadViewSize, quadViewSize);
        sceneToDraw = &more;
        int calls = 0;
        while (warmUpProgramVariants(drawScene)) ++calls;
        EXPECT_EQ(calls, 16);
    }
    const GLuint phong = demoPrograms().phongProgram;
    const size_t built = programAndVariants(phong).size();
    EXPECT_EQ(built, 8u) << "three variants, four view programs and the program itself";
    forceVariantMember(VariantMember::ViewAnyCount);
    selectProgram(phong);
    const GLuint anyCountView = selectedDrawProgram();
    forceVariantMember(VariantMember::View);
    selectProgram(phong);
    const GLuint countedView = selectedDrawProgram();
    forceVariantMember(VariantMember::Chosen);

    render(more, viewOf(Show::Normals));
    EXPECT_EQ(selectedDrawProgram(), countedView) << "the number of lights the programs were built for";
    for (const ViewCase& c : viewCases) {
        Scene s = scene;
        c.change(s);
        const Image drawn = toImage(render(s, c.view));
        if (!isLitPicture(c.view)) {
            EXPECT_EQ(selectedDrawProgram(), anyCountView) << c.name;
        }
        const Image expected = expectedView(s, c.view);
        int at = 0;
        EXPECT_LE(worstDifference(drawn, expected, at), tolerance)
            << c.name << ": drawn " << pixelText(drawn, at) << ", expected " << pixelText(expected, at);
        EXPECT_EQ(programAndVariants(phong).size(), built) << c.name << " built a program";
    }
    EXPECT_TRUE(takeGlErrors().empty());
}

}  // namespace
