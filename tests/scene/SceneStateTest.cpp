// The scene's GL objects and lighting state right after set-up and after view changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/ViewProjection.h"
#include "image/BmpImage.h"
#include "lighting/LumaKit.h"
#include "render/SharedState.h"
#include "scene/FloorAndWall.h"
#include "scene/RippleSurface.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "scene/Textures.h"
#include "tests/scene/SceneFixture.h"

namespace {

// Sizes the result from what GL reports for the buffer, so comparing it with an expected vector
// checks the length as well as the values. Element buffers are read through GL_ARRAY_BUFFER too:
// binding one to GL_ELEMENT_ARRAY_BUFFER would alter whichever vertex array is bound. The target
// is left with no buffer bound.
template <class T> std::vector<T> bufferContents(GLenum target, GLuint buffer)
{
    glBindBuffer(target, buffer);
    GLint bytes = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &bytes);
    std::vector<T> out(static_cast<size_t>(bytes) / sizeof(T));
    glGetBufferSubData(target, 0, bytes, out.data());
    glBindBuffer(target, 0);
    return out;
}

class SceneState : public SceneTest {};

TEST_F(SceneState, FloorAndWallBuffersHoldTheTwoQuads)
{
    // Each vertex is eight floats: position, normal, texture coordinates. The corners run back
    // left, back right, front right, front left, with t going from 1 at z = -5 to 0 at z = 5.
    const std::vector<float> floor = {
        -5, 0, -5, 0, 1, 0, 0, 1,  5, 0, -5, 0, 1, 0, 1, 1,
        5,  0, 5,  0, 1, 0, 1, 0,  -5, 0, 5, 0, 1, 0, 0, 0};
    // The wall stands at the floor's back edge, z = -5, facing +z. Its corners go round from the
    // top left in the same order as the floor's, which lets one index list fit both quads.
    const std::vector<float> wall = {
        -5, 5, -5, 0, 0, 1, 0, 1,  5, 5, -5, 0, 0, 1, 1, 1,
        5,  0, -5, 0, 0, 1, 1, 0,  -5, 0, -5, 0, 0, 1, 0, 0};
    EXPECT_EQ(bufferContents<float>(GL_ARRAY_BUFFER, sceneVbos[floorSlot]), floor);
    EXPECT_EQ(bufferContents<float>(GL_ARRAY_BUFFER, sceneVbos[wallSlot]), wall);
    // Read as a triangle strip, 0, 3, 1, 2 gives the triangles 0-3-1 and 1-3-2. On the floor both
    // wind counter-clockwise seen from above, in agreement with the normal (0, 1, 0).
    EXPECT_EQ(bufferContents<unsigned>(GL_ARRAY_BUFFER, quadEbo), (std::vector<unsigned>{0, 3, 1, 2}));

    // Holds only while set-up leaves the mesh resolution at 4; another starting value needs this
    // argument changed with it.
    const RippleMeshData ripple = computeRippleMesh(4);
    EXPECT_EQ(bufferContents<float>(GL_ARRAY_BUFFER, sceneVbos[rippleSlot]), ripple.vertices);
    EXPECT_EQ(bufferContents<unsigned>(GL_ARRAY_BUFFER, rippleEbo), ripple.indices);
}

// The setter that M and m use, and a panel would: out-of-range requests end at the limits,
// and every call rebuilds the ripple surface at the stored resolution.
TEST_F(SceneState, SetMeshResolutionKeepsItInRangeAndRemeshes)
{
    // Covers each limit itself, one step past it and far past it: 81 ends at 80 and 2 ends at 3.
    // The cases share one scene, so each request starts from the resolution the previous one
    // stored.
    const struct {
        int requested, stored;
    } cases[] = {{7, 7}, {80, 80}, {81, 80}, {1000, 80}, {3, 3}, {2, 3}, {-5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "requested " << c.requested);
        setMeshResolution(c.requested);
        EXPECT_EQ(meshResolution, c.stored);
        // The sphere must take the clamped value, not the request: after 1000 it has 80 slices.
        EXPECT_EQ(sphereMesh.GetSlices(), c.stored);
        EXPECT_EQ(bufferContents<unsigned>(GL_ARRAY_BUFFER, rippleEbo),
                  computeRippleMesh(c.stored).indices);
    }
}

// All three surfaces: position, normal, texture coordinates interleaved in 32 bytes, from
// their own array buffer, with their element buffer recorded in the vertex array.
TEST_F(SceneState, SurfaceVertexArrays)
{
    // The two quads share one element buffer; the middle vertex array belongs to the ripple
    // surface and has its own.
    const GLuint elementBuffers[3] = {quadEbo, rippleEbo, quadEbo};
    for (int v = 0; v < 3; v++) {
        SCOPED_TRACE(testing::Message() << "sceneVaos[" << v << "]");
        // The element buffer binding and the attribute settings are vertex array state, so the
        // queries below answer for whichever array is bound here.
        glBindVertexArray(sceneVaos[v]);
        GLint element = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &element);
        EXPECT_EQ(element, static_cast<GLint>(elementBuffers[v]));
        const GLint sizes[3] = {3, 3, 2};
        // Byte offsets: three position floats take 12 bytes, three normal floats end at 24, and
        // the two texture coordinates fill the rest of the 32.
        const std::uintptr_t offsets[3] = {0, 12, 24};
        // Goes past the three attributes in use to catch a stray one left enabled. GL guarantees
        // at least 16 attributes, so these indices are valid to query.
        for (GLuint a = 0; a < 9; a++) {
            // normalised starts at 1 because 0 is the expected answer: a query that wrote nothing
            // would then fail the check instead of passing it.
            GLint enabled = 0, size = 0, stride = 0, type = 0, normalised = 1, buffer = 0;
            void* pointer = nullptr;
            glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            if (a >= 3) {
                EXPECT_EQ(enabled, 0) << "attribute " << a;
                continue;
            }
            glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
            glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
            glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
            glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalised);
            glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
            glGetVertexAttribPointerv(a, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
            EXPECT_EQ(enabled, 1) << "attribute " << a;
            EXPECT_EQ(size, sizes[a]) << "attribute " << a;
            EXPECT_EQ(stride, 32) << "attribute " << a;
            EXPECT_EQ(type, GL_FLOAT) << "attribute " << a;
            EXPECT_EQ(normalised, 0) << "attribute " << a;
            EXPECT_EQ(buffer, static_cast<GLint>(sceneVbos[v])) << "attribute " << a;
            // With a buffer attached, GL keeps the attribute "pointer" as a byte offset into that
            // buffer, hence the comparison as an integer.
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), offsets[a]) << "attribute " << a;
        }
    }
    glBindVertexArray(0);
    EXPECT_TRUE(takeGlErrors().empty());
}

TEST_F(SceneState, StartingLightsMaterialsAndGlobalSettings)
{
    // Positions are left out because they are held in eye space and depend on the view;
    // expectEyeSpaceLights checks them.
    struct LightRow {
        bool spot;
        Vec3 ambient, diffuse, specular;
        float cutoff, exponent;
    };
    const LightRow rows[4] = {
        {false, {0.2, 0.2, 0.2}, {0.8, 0.8, 0.8}, {0.9, 0.9, 0.9}, 0.0f, 0.0f},
        {false, {0.4, 0.4, 0.13}, {0.7, 0.7, 0.2}, {0.7, 0.7, 0.0}, 0.0f, 0.0f},
        {false, {0.0, 0.4, 0.4}, {0.3, 0.5, 0.5}, {0.6, 0.8, 0.8}, 0.0f, 0.0f},
        {true, {0, 0, 0}, {0.6, 0.6, 0.6}, {0, 0, 0}, 0.95f, 1.0f}};
    // Exact comparison suits values that are stored as given. Anything that has been through the
    // view transform needs a tolerance instead.
    auto same = [](const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(testing::Message() << "light " << i);
        const phLightData& l = sceneLights[i];
        EXPECT_TRUE(l.IsEnabled);
        EXPECT_FALSE(l.IsAttenuated);
        EXPECT_EQ(l.IsSpotLight, rows[i].spot);
        EXPECT_FALSE(l.IsDirectional);
        EXPECT_TRUE(same(l.AmbientColor, rows[i].ambient));
        EXPECT_TRUE(same(l.DiffuseColor, rows[i].diffuse));
        EXPECT_TRUE(same(l.SpecularColor, rows[i].specular));
        EXPECT_EQ(l.SpotCosCutoff, rows[i].cutoff);
        EXPECT_EQ(l.SpotExponent, rows[i].exponent);
        // With 1, 0, 0 the usual divisor 1 + 0·d + 0·d² stays 1, so these factors would not dim a
        // light at any distance.
        EXPECT_EQ(l.ConstantAttenuation, 1.0f);
        EXPECT_EQ(l.LinearAttenuation, 0.0f);
        EXPECT_EQ(l.QuadraticAttenuation, 0.0f);
        // The spot light is skipped: its direction is aimed and turned into eye space, so it
        // changes with the view.
        if (i < 3) {
            EXPECT_TRUE(same(l.SpotDirection, Vec3(0, 0, -1)));
        }
    }

    EXPECT_TRUE(same(floorMaterial.EmissiveColor, Vec3(0, 0, 0)));
    EXPECT_TRUE(same(floorMaterial.AmbientColor, Vec3(0.1, 0.1, 0.1)));
    EXPECT_TRUE(same(floorMaterial.DiffuseColor, Vec3(0.4, 0.4, 0.4)));
    EXPECT_TRUE(same(floorMaterial.SpecularColor, Vec3(0.9, 0.9, 0.9)));
    EXPECT_EQ(floorMaterial.SpecularExponent, 80.0f);
    EXPECT_FALSE(floorMaterial.MaterialFlag);
    EXPECT_TRUE(same(wallMaterial.EmissiveColor, Vec3(0, 0, 0)));
    EXPECT_TRUE(same(wallMaterial.AmbientColor, Vec3(0.3, 0.3, 0.3)));
    EXPECT_TRUE(same(wallMaterial.DiffuseColor, Vec3(0.7, 0.7, 0.7)));
    EXPECT_TRUE(same(wallMaterial.SpecularColor, Vec3(0.9, 0.9, 0.9)));
    EXPECT_EQ(wallMaterial.SpecularExponent, 40.0f);
    EXPECT_FALSE(wallMaterial.MaterialFlag);

    EXPECT_TRUE(same(globalLighting.GlobalAmbientColor, Vec3(0.1, 0.1, 0.1)));
    // Compared with startLightCount and not 4, since the start table may hold more lights than the
    // four rows checked above.
    EXPECT_EQ(globalLighting.NumLights, startLightCount);
    EXPECT_FALSE(globalLighting.LocalViewer);
    EXPECT_TRUE(globalLighting.EnableEmissive);
    EXPECT_TRUE(globalLighting.EnableDiffuse);
    EXPECT_TRUE(globalLighting.EnableAmbient);
    EXPECT_TRUE(globalLighting.EnableSpecular);
    EXPECT_FALSE(globalLighting.UseHalfwayVector);

    EXPECT_TRUE(markerSphere.IsUpToDate());
    // -1 stands for an attribute the mesh does not supply. The markers get their colour from the
    // emissive term, which needs neither normals nor texture coordinates; the other meshes use the
    // locations 1 and 2 that the surfaces use.
    EXPECT_EQ(markerSphere.GetNormalLoc(), -1);
    EXPECT_EQ(markerSphere.GetTexCoordLoc(), -1);
    EXPECT_EQ(sphereMesh.GetTexCoordLoc(), 2);
    EXPECT_EQ(cylinderMesh.GetNormalLoc(), 1);
    // GL gives -1 for a name that is not an active uniform and silently ignores values set there,
    // so a lost time uniform would raise no error.
    EXPECT_NE(currentTimeLoc, -1);
}

// Eye-space positions and spot direction worked out from the camera's definition, and the
// values that reached the light array of the uniform buffer.
void expectEyeSpaceLights(const ViewState& v)
{
    const Vec3 world[4] = {sceneLightTable[0].worldPosition, sceneLightTable[1].worldPosition, sceneLightTable[2].worldPosition,
                           sceneLightTable[3].worldPosition};
    const phUboLayout& layout = phUbo::layout;
    // The buffer name and the offsets below come from this layout, so they are not read before it
    // is set up. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(layout.setupDone);
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(testing::Message() << "light " << i);
        double e[3];
        // The expected place is computed apart from the scene's own matrix, so the two may differ
        // by rounding; the copy in the buffer must equal the stored position exactly once narrowed
        // to float.
        eyeCoordinates(v, world[i].x, world[i].y, world[i].z, e);
        EXPECT_NEAR(sceneLights[i].Position.x, e[0], 1e-12);
        EXPECT_NEAR(sceneLights[i].Position.y, e[1], 1e-12);
        EXPECT_NEAR(sceneLights[i].Position.z, e[2], 1e-12);
        EXPECT_FALSE(sceneLights[i].IsDirectional);

        float stored[3];
        glBindBuffer(GL_UNIFORM_BUFFER, layout.buffer);
        glGetBufferSubData(GL_UNIFORM_BUFFER, layout.lightOffset + i * layout.stride + layout.lightOffsets[phLightPosition],
                           sizeof stored, stored);
        EXPECT_EQ(stored[0], static_cast<float>(sceneLights[i].Position.x));
        EXPECT_EQ(stored[1], static_cast<float>(sceneLights[i].Position.y));
        EXPECT_EQ(stored[2], static_cast<float>(sceneLights[i].Position.z));
    }
    // The spot direction: world (0, -2, -1) / sqrt 5 turned into eye space.
    double from[3], to[3];
    // Subtracting two transformed points cancels the camera's translation and leaves the rotated
    // direction. The second point is one unit along the beam, at about (0, 5.106, 3.553); carried
    // on, the beam meets the floor at (0, 0, 1).
    eyeCoordinates(v, 0, 6, 4, from);
    eyeCoordinates(v, 0, 6 - 2 / std::sqrt(5.0), 4 - 1 / std::sqrt(5.0), to);
    const Vec3& d = sceneLights[3].SpotDirection;
    EXPECT_NEAR(d.x, to[0] - from[0], 1e-12);
    EXPECT_NEAR(d.y, to[1] - from[1], 1e-12);
    EXPECT_NEAR(d.z, to[2] - from[2], 1e-12);
    EXPECT_NEAR(d.Length(), 1.0, 1e-15);
}

TEST_F(SceneState, LightsInEyeSpaceAtStart)
{
    // A default ViewState stands for the starting view, so this also fails if the scene starts
    // from a different one.
    ViewState v;
    expectEyeSpaceLights(v);
    // Light 1 sits straight above the pivot: on the eye's vertical plane.
    EXPECT_EQ(sceneLights[1].Position.x, 0.0);
}

TEST_F(SceneState, LightsFollowTheViewAndStayFixedInTheWorld)
{
    // Right and Up add 0.01 a press and End adds 0.2: 120 x 0.01 = 1.2, 0.25 + 30 x 0.01 = 0.55
    // and 10 x 0.2 = 2.0.
    pressTimes(GLFW_KEY_RIGHT, 120);
    pressTimes(GLFW_KEY_UP, 30);
    pressTimes(GLFW_KEY_END, 10);
    ViewState v;
    // Uses the accumulated values, not the round numbers, so the rounding of many small steps
    // stays out of the light comparison.
    v.azimuth = viewAzimuth;
    v.elevation = viewElevation;
    v.distance = viewDistance;
    EXPECT_NEAR(v.azimuth, 1.2, 1e-12);
    EXPECT_NEAR(v.elevation, 0.55, 1e-12);
    EXPECT_NEAR(v.distance, 2.0, 1e-12);
    expectEyeSpaceLights(v);
}

TEST_F(SceneState, TogglingALightReloadsAllFour)
{
    const phUboLayout& layout = phUbo::layout;
    ASSERT_TRUE(layout.setupDone);
    // Reads the flag as a raw word, because a boolean in a uniform block takes four bytes. GL
    // accepts any nonzero word as true; the test pins all ones.
    auto enabledWord = [&](int light) {
        unsigned word = 0;
        glBindBuffer(GL_UNIFORM_BUFFER, layout.buffer);
        glGetBufferSubData(GL_UNIFORM_BUFFER, layout.lightOffset + light * layout.stride + layout.lightOffsets[phLightIsEnabled],
                           sizeof word, &word);
        return word;
    };
    for (int i = 0; i < 4; i++) EXPECT_EQ(enabledWord(i), 0xFFFFFFFFu) << "light " << i;
    press(GLFW_KEY_4);
    EXPECT_FALSE(sceneLights[3].IsEnabled);
    EXPECT_EQ(enabledWord(3), 0u);
    press(GLFW_KEY_4);
    EXPECT_EQ(enabledWord(3), 0xFFFFFFFFu);
}

TEST_F(SceneState, SevenTexturesOnUnitZeroAndTheSamplerSet)
{
    // Set-up has to leave unit 0 active: the binds below go to the active unit, and the sampler
    // reads from unit 0.
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    GLint sampler = -1;
    glGetUniformiv(phongProgram, glGetUniformLocation(phongProgram, "theTextureMap"), &sampler);
    EXPECT_EQ(sampler, 0);
    for (int i = 0; i < 7; i++) {
        SCOPED_TRACE(textureFiles[i]);
        // True only once the name has been bound, so an id that was merely generated fails here.
        ASSERT_TRUE(glIsTexture(textureIds[i]));
        glBindTexture(GL_TEXTURE_2D, textureIds[i]);
        GLint wrapS = 0, wrapT = 0, mag = 0, min = 0, width = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        // GL's default minifying filter expects mipmaps, and a texture with level 0 alone would be
        // incomplete under it.
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(wrapS, GL_REPEAT);
        EXPECT_EQ(wrapT, GL_REPEAT);
        EXPECT_EQ(mag, GL_LINEAR);
        EXPECT_EQ(min, GL_LINEAR);  // this build samples level 0 only
        // Level 0 holds the file's rows unchanged, padding and all (no skew at odd widths).
        BmpImage image;
        ASSERT_TRUE(image.LoadFromFile(textureFiles[i]));
        // Checked before the read because the width sizes the buffer that GL writes into.
        ASSERT_EQ(width, image.GetWidth());
        // GL by default pads the rows it returns to a multiple of 4 bytes, as BMP files do: a
        // width of 5 gives 15 colour bytes and 1 of padding.
        std::vector<unsigned char> level0(BmpImage::RowStride(width) * image.GetHeight());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, level0.data());
        EXPECT_EQ(0, std::memcmp(level0.data(), image.GetPixels(), level0.size()));
    }
}

}  // namespace
