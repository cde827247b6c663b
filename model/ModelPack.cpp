// Packing: each field in turn, numbers as their bytes (both sides are the same build), texts
// and arrays after their length.
#include "model/ModelPack.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

// Turns a request or a model into one byte string and back. Each unpack function must Get the
// fields in the order, and with the types, its pack function Puts them, because nothing in the
// bytes marks a field: one added on one side needs the same place on the other. A Get that runs
// short returns false and the unpacking stops there, leaving its output partly filled.
class Writer {
public:
    template <class T> void Put(const T& value)
    {
        // A struct holding a string or vector stops the build here; its bytes would carry pointers
        // instead of contents, so such types are packed field by field.
        static_assert(std::is_trivially_copyable<T>::value, "packed as its bytes");
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Put(const std::string& text)
    {
        Put(uint64_t(text.size()));
        out += text;
    }
    template <class T> void Put(const std::vector<T>& items)
    {
        static_assert(std::is_trivially_copyable<T>::value, "packed as its bytes");
        Put(uint64_t(items.size()));
        if (!items.empty()) out.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
    }
    std::string out;
};

// Walks the caller's bytes without copying or owning them, so they must outlive it. Each Get
// checks what is left before moving at, which therefore stays within end.
class Reader {
public:
    Reader(const char* bytes, size_t size) : at(bytes), end(bytes + size) {}
    template <class T> bool Get(T& value)
    {
        if (size_t(end - at) < sizeof value) return false;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return true;
    }
    bool Get(std::string& text)
    {
        uint64_t n = 0;
        if (!Get(n) || n > uint64_t(end - at)) return false;
        text.assign(at, size_t(n));
        at += n;
        return true;
    }
    template <class T> bool Get(std::vector<T>& items)
    {
        uint64_t n = 0;
        // Dividing the bytes left, instead of multiplying n, keeps a huge length from wrapping
        // round. With 10 bytes left and items of 4, 10 / 4 = 2, so n = 3 is refused before resize
        // allocates.
        if (!Get(n) || n > uint64_t(end - at) / sizeof(T)) return false;
        items.resize(size_t(n));
        if (n) std::memcpy(items.data(), at, size_t(n) * sizeof(T));
        at += n * sizeof(T);
        return true;
    }
    bool AtEnd() const { return at == end; }

private:
    const char* at;
    const char* end;
};

}  // namespace

std::string packModelRequest(const ModelRequest& request)
{
    Writer w;
    w.Put(request.path);
    w.Put(request.fallbackMaterial);
    w.Put(uint64_t(request.files.size()));
    for (const PackedFile& f : request.files) {
        w.Put(f.path);
        w.Put(f.bytes);
    }
    // A member is not moved by a plain return, so without the move all the packed bytes would be
    // copied.
    return std::move(w.out);
}

bool unpackModelRequest(const char* bytes, size_t size, ModelRequest& request)
{
    Reader r(bytes, size);
    uint64_t files = 0;
    if (!r.Get(request.path) || !r.Get(request.fallbackMaterial) || !r.Get(files)) return false;
    request.files.clear();
    // No space is reserved from the count: one that is too large fails at the first Get past the
    // end.
    for (uint64_t k = 0; k < files; ++k) {
        PackedFile f;
        if (!r.Get(f.path) || !r.Get(f.bytes)) return false;
        request.files.push_back(std::move(f));
    }
    // Bytes left over after the last file also make the request invalid.
    return r.AtEnd();
}

std::string packLoadedModel(const LoadedModel& m)
{
    Writer w;
    w.Put(m.ok);
    w.Put(m.cancelled);
    w.Put(m.message);
    w.Put(uint64_t(m.warnings.size()));
    for (const std::string& warning : m.warnings) w.Put(warning);
    w.Put(m.vertices);
    w.Put(m.indices);
    w.Put(m.fileNormals);
    w.Put(m.fileTexCoords);
    w.Put(uint64_t(m.parts.size()));
    for (const ModelPart& p : m.parts) {
        w.Put(p.materialName);
        w.Put(p.material);
        w.Put(p.diffuseTexture);
        w.Put(p.diffuseTextureBytes);
        // Widened to match the uint64_t that unpackLoadedModel reads, whatever the size of size_t.
        w.Put(uint64_t(p.firstIndex));
        w.Put(uint64_t(p.indexCount));
    }
    w.Put(m.boundsMin);
    w.Put(m.boundsMax);
    w.Put(m.placement);
    return std::move(w.out);
}

bool unpackLoadedModel(const char* bytes, size_t size, LoadedModel& m)
{
    Reader r(bytes, size);
    uint64_t warnings = 0, parts = 0;
    if (!r.Get(m.ok) || !r.Get(m.cancelled) || !r.Get(m.message) || !r.Get(warnings)) return false;
    m.warnings.clear();
    for (uint64_t k = 0; k < warnings; ++k) {
        std::string warning;
        if (!r.Get(warning)) return false;
        m.warnings.push_back(std::move(warning));
    }
    if (!r.Get(m.vertices) || !r.Get(m.indices) || !r.Get(m.fileNormals) || !r.Get(m.fileTexCoords) ||
        !r.Get(parts))
        return false;
    m.parts.clear();
    for (uint64_t k = 0; k < parts; ++k) {
        ModelPart p;
        uint64_t first = 0, count = 0;
        if (!r.Get(p.materialName) || !r.Get(p.material) || !r.Get(p.diffuseTexture) ||
            !r.Get(p.diffuseTextureBytes) || !r.Get(first) || !r.Get(count))
            return false;
        p.firstIndex = size_t(first);
        p.indexCount = size_t(count);
        m.parts.push_back(std::move(p));
    }
    // && runs left to right, which keeps these reads in packing order.
    return r.Get(m.boundsMin) && r.Get(m.boundsMax) &&
           r.Get(m.placement) && r.AtEnd();
}
