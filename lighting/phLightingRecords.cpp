// The load operations of the lighting records: into the uniform buffer or the vertex attributes.
#include "lighting/phLightingRecords.h"
#include "resets/ResetRegistry.h"

#include "lighting/LumaKit.h"
#include "lighting/phMaterialBlock.h"
#include "render/ChangeCount.h"
#include "render/VertexAttribs.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

using Image = std::vector<unsigned char>;

// Copies size bytes into the image at offset when all of them fit. A member that does not
// fit (a failed layout, or -1 for a member the driver did not report) is skipped, so a
// loader never writes outside its image.
void put(Image& image, int offset, const void* data, int size)
{
    const long long end = static_cast<long long>(offset) + size;
    if (offset < 0 || end > static_cast<long long>(image.size())) return;
    std::memcpy(image.data() + offset, data, static_cast<size_t>(size));
}

void putBool(Image& image, int offset, bool value)
{
    const std::uint32_t word = value ? 0xFFFFFFFFu : 0u;
    put(image, offset, &word, 4);
}

void putInt(Image& image, int offset, int value)
{
    const std::int32_t word = value;
    put(image, offset, &word, 4);
}

void putFloat(Image& image, int offset, float value) { put(image, offset, &value, 4); }

// A Vec3 narrowed to the three floats that GL receives.
struct Float3 {
    GLfloat f[3];
};
Float3 floats(const Vec3& v)
{
    return {{static_cast<GLfloat>(v.x), static_cast<GLfloat>(v.y), static_cast<GLfloat>(v.z)}};
}

void putVec3(Image& image, int offset, const Vec3& v) { put(image, offset, floats(v).f, 12); }

// One light member by its type, for the member table.
void putMember(Image& image, int offset, bool value) { putBool(image, offset, value); }
void putMember(Image& image, int offset, float value) { putFloat(image, offset, value); }
void putMember(Image& image, int offset, const Vec3& value) { putVec3(image, offset, value); }

template <class T, class Field> T* fieldIf(Field& field)
{
    if constexpr (std::is_same_v<T, Field>) return &field;
    else return nullptr;
}

void upload(long long at, const Image& image)
{
    glBindBuffer(GL_UNIFORM_BUFFER, phUbo::layout.buffer);
    glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(image.size()),
                    image.data());
}

phLoadedRecords lastLoaded;

}  // namespace

const phLoadedRecords& phLastLoaded() { return lastLoaded; }

void resetLoadedRecordsState()
{
    const unsigned long serial = lastLoaded.serial;
    lastLoaded = phLoadedRecords{};
    lastLoaded.serial = serial + 1;
}

void phGlobalData::LoadIntoUbo() const
{
    const phUboLayout& L = phUbo::layout;
    // The global region is [0, global size) and ends before the light region.
    if (!phUbo::Ready() || L.globalSize <= 0 || L.globalSize > L.lightOffset) return;

    Image image(static_cast<size_t>(L.globalSize), 0);
    const int* at = L.globalOffsets;
    putVec3(image, at[phGlobalAmbientColor], GlobalAmbientColor);
    putInt(image, at[phGlobalNumLights], NumLights);
    putBool(image, at[phGlobalLocalViewer], LocalViewer);
    putBool(image, at[phGlobalEnableEmissive], EnableEmissive);
    putBool(image, at[phGlobalEnableDiffuse], EnableDiffuse);
    putBool(image, at[phGlobalEnableAmbient], EnableAmbient);
    putBool(image, at[phGlobalEnableSpecular], EnableSpecular);
    putBool(image, at[phGlobalUseHalfwayVector], UseHalfwayVector);
    upload(0, image);
    lastLoaded.global = *this;
    ++lastLoaded.serial;
    noteSceneChange();  // the lighting programs' variants follow what is loaded
}

void phLightData::LoadIntoUbo(int lightIndex) const
{
    const phUboLayout& L = phUbo::layout;
    if (!phUbo::Ready() || lightIndex < 0 || lightIndex >= phMaxLights || L.stride <= 0) return;
    // After a failed layout check the light region may hold fewer than 8 elements.
    const long long start = static_cast<long long>(lightIndex) * L.stride;
    if (start + L.stride > L.lightSize) return;

    Image image(static_cast<size_t>(L.stride), 0);
    const int* at = L.lightOffsets;
#define PH_LIGHT_PUT(Name, ...) putMember(image, at[phLight##Name], Name);
    PH_LIGHT_MEMBERS(PH_LIGHT_PUT)
#undef PH_LIGHT_PUT
    upload(L.lightOffset + start, image);
    lastLoaded.lights[lightIndex] = *this;
    ++lastLoaded.serial;
    noteSceneChange();
}

template <class T> T* phLightField(phLightData& light, phLightMember m)
{
    switch (m) {
#define PH_LIGHT_CASE(Name, ...) \
    case phLight##Name: return fieldIf<T>(light.Name);
        PH_LIGHT_MEMBERS(PH_LIGHT_CASE)
#undef PH_LIGHT_CASE
    default: return nullptr;
    }
}
template bool* phLightField<bool>(phLightData&, phLightMember);
template float* phLightField<float>(phLightData&, phLightMember);
template Vec3* phLightField<Vec3>(phLightData&, phLightMember);

void phMaterialData::LoadIntoAttribs() const
{
    glVertexAttrib3fv(attribEmissiveColor, floats(EmissiveColor).f);
    glVertexAttrib3fv(attribAmbientColor, floats(AmbientColor).f);
    glVertexAttrib3fv(attribDiffuseColor, floats(DiffuseColor).f);
    glVertexAttrib3fv(attribSpecularColor, floats(SpecularColor).f);
    glVertexAttrib1f(attribSpecularExponent, SpecularExponent);
    glVertexAttrib1f(attribMaterialFlag, MaterialFlag ? 1.0f : 0.0f);
    // The same record as the "phMaterial" block's std140 bytes.
    unsigned char block[phMaterialBlockSize] = {};
    const struct {
        int offset;
        Vec3 colour;
    } colours[] = {{0, EmissiveColor}, {16, AmbientColor}, {32, DiffuseColor}, {48, SpecularColor}};
    for (const auto& c : colours) std::memcpy(block + c.offset, floats(c.colour).f, 12);
    const float exponentAndFlag[2] = {SpecularExponent, MaterialFlag ? 1.0f : 0.0f};
    std::memcpy(block + 60, exponentAndFlag, sizeof exponentAndFlag);
    phLoadMaterialBlock(block);
}

namespace {
const ResetRegistration registration("lighting/phLightingRecords", resetLoadedRecordsState);
}
