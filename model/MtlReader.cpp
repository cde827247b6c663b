// MtlReader: each .mtl file opened as every reader of the demo opens files (no special files,
// a size limit), read whole, and handed to tinyobjloader's LoadMtl.
#include "model/MtlReader.h"

#include <cstdio>
#include <istream>
#include <memory>
#include <streambuf>

#include "data/DisplayName.h"
#include "data/RegularFile.h"
#include "model/ObjLines.h"
#include "model/LoadedModel.h"

namespace {

using objlines::isSpace;
using objlines::skipSpace;

// A read-only stream over bytes in memory, for tinyobjloader's istream interface (no copy).
class MemoryBuffer : public std::streambuf {
public:
    MemoryBuffer(const std::string& text)
    {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// Reads a whole regular file of at most maxModelFileBytes into text (a .mtl file); else a message.
bool readWholeFile(const std::string& path, std::string& text, std::string& message)
{
    int64_t size = 0;
    std::unique_ptr<FILE, FileCloser> file(openRegularFile(path.c_str(), &size));
    if (!file) {
        message = "Unable to open file: " + displayName(path);
        return false;
    }
    if (size > maxModelFileBytes) {
        message = "Unable to read model " + displayName(path) + ": the file is larger than " +
                  std::to_string(maxModelFileBytes >> 20) + " MB.";
        return false;
    }
    text.resize(size_t(size));
    if (size > 0 && fread(&text[0], 1, size_t(size), file.get()) != size_t(size)) {
        message = "Unable to read model " + displayName(path) + ": the file could not be read to its end.";
        return false;
    }
    return true;
}

// Which of the fields the demo takes each material of a .mtl text sets, by material name.
std::map<std::string, int> mtlFieldsSet(const std::string& text)
{
    std::map<std::string, int> fields;
    int* current = nullptr;
    objlines::forEachLine(text.data(), text.data() + text.size(), [&](const char* p, const char* e, size_t) {
        p = skipSpace(p, e);
        std::string key;
        while (p < e && !isSpace(*p)) key += *p++;
        if (key == "newmtl") {
            while (p < e && isSpace(*p)) ++p;
            std::string name(p, e);
            while (!name.empty() && isSpace(name.back())) name.pop_back();
            current = &fields[name];
        } else if (current) {
            static const std::pair<const char*, int> keys[] = {
                {"Ka", mtlKa}, {"Kd", mtlKd}, {"Ks", mtlKs}, {"Ke", mtlKe}, {"Ns", mtlNs}};
            for (const auto& k : keys)
                if (key == k.first) *current |= k.second;
        }
        return true;
    });
    return fields;
}

} // namespace

bool MtlReader::operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                       std::map<std::string, int>* materialMap, std::string* warn, std::string* err)
{
    const std::string path = name.empty() || name[0] == '/' ? name : folder + name;
    std::string text, message;
    const bool read = readWholeFile(path, text, message);
    if (read) {
        for (const auto& f : mtlFieldsSet(text)) fieldsSet[f.first] |= f.second;
        MemoryBuffer buffer(text);
        std::istream stream(&buffer);
        std::vector<tinyobj::material_t> fileMaterials;
        std::map<std::string, int> fileMap;
        tinyobj::LoadMtl(&fileMap, &fileMaterials, &stream, warn, err);
        for (const tinyobj::material_t& m : fileMaterials)
            if (knownByName.emplace(m.name, int(known.size())).second) known.push_back(m);
        for (const tinyobj::material_t& m : fileMaterials) numbered(m, *materials, *materialMap);
    } else {
        // Each missing file is named once, however many mtllib lines name it.
        if (missing.insert(path).second)
            warnings.push_back("Material file not read, the model keeps its start material: " + message);
        anyFileMissing = true;
    }
    if (!namesNumbered) {
        for (const std::string& used : usedNames) {
            tinyobj::material_t m;
            m.name = used;
            numbered(m, *materials, *materialMap);
        }
        namesNumbered = true;
    }
    return read;
}
