// The material files of an OBJ model, read through tinyobjloader's material reader.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

// The fields of a material the demo takes, as bits of MtlReader::fieldsSet.
enum MtlField { mtlKa = 1, mtlKd = 2, mtlKs = 4, mtlKe = 8, mtlNs = 16 };

// tinyobjloader's reader of .mtl files, opening them as every reader of the demo does (no
// special files, a size limit), keeping each material by name with the fields it sets.
// LoadObj numbers materials and gives every name no file defines the same number (-1); each
// name the OBJ file uses (usedNames) is therefore given a number of its own, so that its
// faces keep their material's name.
class MtlReader : public tinyobj::MaterialReader {
public:
    MtlReader(std::string folder, std::vector<std::string>& warnings, const std::set<std::string>& usedNames)
        : folder(std::move(folder)), warnings(warnings), usedNames(usedNames)
    {
    }
    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* materialMap, std::string* warn,
                    std::string* err) override;

    // The materials the files define (the first of a name), by name, and which of the fields
    // the demo takes each sets.
    const tinyobj::material_t* Known(const std::string& name) const
    {
        const auto it = knownByName.find(name);
        return it == knownByName.end() ? nullptr : &known[size_t(it->second)];
    }
    std::map<std::string, int> fieldsSet;
    bool anyFileMissing = false;

private:
    std::vector<tinyobj::material_t> known;
    std::map<std::string, int> knownByName;
    static void numbered(const tinyobj::material_t& m, std::vector<tinyobj::material_t>& materials,
                         std::map<std::string, int>& materialMap)
    {
        if (materialMap.emplace(m.name, int(materials.size())).second) materials.push_back(m);
    }
    std::string folder;
    std::vector<std::string>& warnings;
    const std::set<std::string>& usedNames;
    bool namesNumbered = false;
    std::set<std::string> missing;
};
