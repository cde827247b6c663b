// What a model reader gives, either reader: one indexed mesh, its parts by material, its place
// in the room; and the limits both readers keep.
#pragma once

#include <string>
#include <vector>

#include "lighting/phLightingRecords.h"
#include "math/Mat4.h"
#include "math/Vec3.h"

// Most triangles a model may have (after its polygons are split); a larger one is refused
// before any mesh is built.
constexpr long long maxModelTriangles = 2000000;
// Most materials a model may use; one with more is refused before any mesh is built.
constexpr int maxModelMaterials = 1024;
// Most corners one face may have; a file with a larger face is refused, naming its line.
constexpr long long maxFaceCorners = 65536;
// Largest OBJ or MTL file read, in bytes.
constexpr long long maxModelFileBytes = 1LL << 30;
// Edge of the box a model is scaled to fit.
constexpr double modelBoxSize = 3.0;

// One material of a model and the triangles drawn with it: a range of LoadedModel::indices.
struct ModelPart {
    // The material's name as the file gives it ("" for faces the file gives no material).
    std::string materialName;
    // Its colours and shininess: the fallback given to the reader, with each field the file
    // sets put in its place.
    phMaterialData material;
    // Its diffuse picture: a full file name, or the encoded bytes of a picture the file holds
    // itself (a glTF buffer or data URI); both empty for none.
    std::string diffuseTexture;
    std::vector<unsigned char> diffuseTextureBytes;
    size_t firstIndex = 0, indexCount = 0;
};

// A model read from an OBJ file. vertices holds 8 floats a vertex (position, normal, texture
// coordinates: the layout of every vertex buffer of the demo), indices three a triangle,
// counter-clockwise as the file winds them.
struct LoadedModel {
    bool ok = false;
    // The reading was told to stop before it ended (then not ok, and no message).
    bool cancelled = false;
    // Why the model was refused (printed on standard error); empty when ok.
    std::string message;
    // What was read but not used, one line each (a missing .mtl file, ...); also printed.
    std::vector<std::string> warnings;

    std::vector<float> vertices;
    std::vector<unsigned int> indices;
    // Whether the file gave every corner a normal (else the missing ones are smooth normals
    // computed from the faces) and any corner texture coordinates (else they are 0, 0).
    bool fileNormals = false;
    bool fileTexCoords = false;

    // One part a material, in the order the file first uses them, each one range of indices
    // (filled by the readers as they come to give every material its own range).
    std::vector<ModelPart> parts;

    // Bounds of the vertices as the file gives them, and the model transform that scales the
    // model to fit a modelBoxSize box, centres it on the y axis and sets it on the floor (y = 0).
    Vec3 boundsMin, boundsMax;
    Mat4 placement;

    int TriangleCount() const { return int(indices.size() / 3); }
    int VertexCount() const { return int(vertices.size() / 8); }
};

// The transform that scales a model with these bounds to fit a modelBoxSize box (its largest
// extent becomes modelBoxSize), centres it on x = z = 0 and puts its lowest point at y = 0.
Mat4 modelPlacement(const Vec3& boundsMin, const Vec3& boundsMax);
