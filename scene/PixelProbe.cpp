// The pixel inspector's record: the one-pixel pass's values at a pixel, lit by the CPU model,
// beside the colour the frame shows there; the pixel asked for, and the last inspection.
#include "scene/PixelProbe.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "data/PrintableText.h"
#include "display/DisplayPasses.h"
#include "render/Console.h"
#include "render/SharedState.h"
#include "render/ViewMatrix.h"
#include "scene/ProbePass.h"
#include "scene/ModelParts.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/ScenePrograms.h"
#include "resets/ResetRegistry.h"

namespace {

// The row's bits of a pass id (the model's part is above them).
constexpr GLuint partMask = (1u << inspectPartShift) - 1;

struct Request {
    bool pending = false;
    int x = 0, y = 0, fbX = 0, fbY = 0;
};
Request request;

bool haveInspection = false;
PixelInspection last;
// What the last inspection was computed under: an edit of the lighting or of the material
// there computes it again (the same pixel, the same view), without printing it again.
struct Under {
    unsigned long records = 0;
    Mat4 view;
    int width = 0, height = 0;
    phMaterialData material;
};
Under under;

// World from eye space: the view is a rotation R and a translation t, so world = R^T (p - t).
Vec3 worldPoint(const Vec3& eye)
{
    const Vec3 p(eye.x - viewMatrix[12], eye.y - viewMatrix[13], eye.z - viewMatrix[14]);
    return Vec3(viewMatrix.At(0, 0) * p.x + viewMatrix.At(1, 0) * p.y + viewMatrix.At(2, 0) * p.z,
                viewMatrix.At(0, 1) * p.x + viewMatrix.At(1, 1) * p.y + viewMatrix.At(2, 1) * p.z,
                viewMatrix.At(0, 2) * p.x + viewMatrix.At(1, 2) * p.y + viewMatrix.At(2, 2) * p.z);
}

bool sameVec(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool sameMaterial(const phMaterialData& a, const phMaterialData& b)
{
    return sameVec(a.EmissiveColor, b.EmissiveColor) && sameVec(a.AmbientColor, b.AmbientColor) &&
           sameVec(a.DiffuseColor, b.DiffuseColor) && sameVec(a.SpecularColor, b.SpecularColor) &&
           a.SpecularExponent == b.SpecularExponent && a.MaterialFlag == b.MaterialFlag;
}
bool sameView(const Mat4& a, const Mat4& b)
{
    for (int k = 0; k < 16; k++)
        if (a[k] != b[k]) return false;
    return true;
}

// The material the frame draws at the inspected point now.
phMaterialData materialThere(const PixelInspection& p)
{
    if (p.object == modelObject && size_t(p.part) < sceneModelParts().size()) return sceneModelPartMaterial(size_t(p.part));
    if (p.object >= 0) return sceneObjects[p.object].material;
    phMaterialData glow;
    if (p.lightBall >= 0) glow.EmissiveColor = sceneLights[p.lightBall].DiffuseColor;
    return glow;
}

// The lighting or the material there changed since the last inspection, the view did not.
bool editedSinceInspection()
{
    return haveInspection && sameView(viewMatrix, under.view) && windowWidth == under.width &&
           windowHeight == under.height &&
           (phLastLoaded().serial != under.records || !sameMaterial(materialThere(last), under.material));
}

int to255(double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); }

// "back wall" as "Back wall", as the Materials list titles it.
std::string titleOf(const std::string& name)
{
    std::string title = name;
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

// The procedural pattern's colour found from the frame: the texture multiplies the clamped
// primary colour, the specular colour is added after, so each channel is (screen - specular)
// / primary where the primary colour is not zero and the sum did not clamp.
Vec3 textureFromFrame(const LightingTerms& t, const int screen[3])
{
    const double p[3] = {t.primaryClamped.x, t.primaryClamped.y, t.primaryClamped.z};
    const double s[3] = {t.specularClamped.x, t.specularClamped.y, t.specularClamped.z};
    double c[3];
    for (int i = 0; i < 3; i++) c[i] = p[i] > 0.0 ? std::clamp((screen[i] / 255.0 - s[i]) / p[i], 0.0, 1.0) : 1.0;
    return Vec3(c[0], c[1], c[2]);
}

}  // namespace

Vec3 worldDirectionOf(const Vec3& eye)
{
    return worldPoint(Vec3(eye.x + viewMatrix[12], eye.y + viewMatrix[13], eye.z + viewMatrix[14]));
}

PixelInspection inspectPixel(const Mat4& projection, int fbX, int fbY, int fbWidth, int fbHeight, int x, int y)
{
    PixelInspection r;
    r.x = x;
    r.y = y;
    r.name = "nothing";
    if (fbX < 0 || fbY < 0 || fbX >= fbWidth || fbY >= fbHeight) return r;

    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(fbX, fbY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    for (int i = 0; i < 3; i++) r.onScreen[i] = pixel[i];

    const InspectPassValues pass = runInspectPass(projection, fbX, fbY, fbWidth, fbHeight);

    SurfacePoint point{pass.position, pass.normal, pass.frontFacing};
    if (pass.id >= inspectBallId && pass.id < inspectBallId + phMaxLights) {
        r.lightBall = static_cast<int>(pass.id - inspectBallId);
        r.name = "light ball " + std::to_string(r.lightBall + 1);
        r.material.EmissiveColor = sceneLights[r.lightBall].DiffuseColor;  // its glow, as drawn
    } else if ((pass.id & partMask) >= 1 && (pass.id & partMask) <= static_cast<GLuint>(objectTableRows)) {
        r.object = static_cast<int>(pass.id & partMask) - 1;
        r.part = static_cast<int>(pass.id >> inspectPartShift);
        r.name = titleOf(sceneObjects[r.object].name);
        r.material = materialThere(r);
        // A model of several materials: the one there, by its name in the Model section.
        const std::vector<SceneModelPart>& parts = sceneModelParts();
        if (r.object == modelObject && parts.size() > 1 && size_t(r.part) < parts.size())
            r.name += ": " + (parts[size_t(r.part)].name.empty() ? std::string("(no material)")
                                                                  : printableText(parts[size_t(r.part)].name));
        r.textured = true;
        r.proceduralTexture = sceneObjects[r.object].program == &procTextureProgram;
    } else {
        return r;
    }
    r.eyePosition = pass.position;
    r.u = pass.u;
    r.v = pass.v;
    r.textureColor = pass.texture;
    r.terms = evaluateLighting(globalLighting, sceneLights, r.material, point, nullptr);
    if (r.proceduralTexture) r.textureColor = textureFromFrame(r.terms, r.onScreen);
    if (r.textured) r.terms = evaluateLighting(globalLighting, sceneLights, r.material, point, &r.textureColor);
    r.position = worldPoint(pass.position);
    r.normal = worldDirectionOf(r.terms.normal);
    r.toEye = worldDirectionOf(r.terms.toEye);
    const Vec3& c = r.terms.color;
    r.computed[0] = to255(c.x);
    r.computed[1] = to255(c.y);
    r.computed[2] = to255(c.z);
    for (int i = 0; i < 3; i++) r.difference = std::max(r.difference, std::abs(r.computed[i] - r.onScreen[i]));
    // The display may draw a view there (the whole scene, or right of the split's divider): the
    // pixel on screen is then that view's, not the lit colour computed.
    const DisplayView& shown = displayViewAtColumn(fbX, fbWidth);
    if (!isLitPicture(shown))
        r.shownView = showText(shown) + (shown.perVertex ? " per vertex" : "") +
                      (shown.halfway < 0 ? "" : shown.halfway ? ", halfway vector" : ", no halfway vector");
    return r;
}

void requestPixelInspection(double x, double y, int windowWidth, int windowHeight, int fbWidth, int fbHeight)
{
    const double sx = windowWidth > 0 ? double(fbWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? double(fbHeight) / windowHeight : 1.0;
    // Only points inside the window (which also keeps the casts below in range).
    request.pending = x >= 0.0 && y >= 0.0 && x < windowWidth && y < windowHeight;
    if (!request.pending) return;
    request.x = static_cast<int>(std::floor(x));
    request.y = static_cast<int>(std::floor(y));
    request.fbX = static_cast<int>(std::floor(x * sx));
    request.fbY = fbHeight - 1 - static_cast<int>(std::floor(y * sy));
}

bool runRequestedInspection(const Mat4& projection)
{
    const bool asked = request.pending;
    if (!asked && !editedSinceInspection()) return false;
    request.pending = false;
    const unsigned long serial = last.serial + (asked ? 1 : 0);
    last = inspectPixel(projection, request.fbX, request.fbY, windowWidth, windowHeight, request.x, request.y);
    last.serial = serial;
    haveInspection = true;
    under = Under{phLastLoaded().serial, viewMatrix, windowWidth, windowHeight, materialThere(last)};
    if (asked)
        for (const std::string& line : inspectionLines(last)) consolePrint("%s\n", line.c_str());
    return true;
}

const PixelInspection* currentInspection() { return haveInspection ? &last : nullptr; }

void clearPixelInspection()
{
    haveInspection = false;
    request.pending = false;
}

void releasePixelInspect() { releaseInspectPass(); }

void resetPixelInspectState()
{
    request = Request{};
    haveInspection = false;
    last = PixelInspection{};
    under = Under{};
}

namespace {
const ResetRegistration registration("scene/PixelInspect", resetPixelInspectState);
}
