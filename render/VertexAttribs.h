// The generic vertex attribute locations, fixed for every program, mesh and material.
#pragma once

// Per vertex, interleaved in this order in every vertex buffer: 3, 3 and 2 floats.
constexpr int attribPosition = 0;
constexpr int attribNormal = 1;
constexpr int attribTexCoords = 2;
// The material of the next draws (phMaterialData), sent as current attribute values.
constexpr int attribEmissiveColor = 3;
constexpr int attribAmbientColor = 4;
constexpr int attribDiffuseColor = 5;
constexpr int attribSpecularColor = 6;
constexpr int attribSpecularExponent = 7;
constexpr int attribMaterialFlag = 8;
// A mesh built without normals or texture coordinates gets -1 for their locations.
constexpr int attribNone = -1;
