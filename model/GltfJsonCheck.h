// checkGltfJson: a glTF file's JSON read once as a stream of events, before tinygltf builds
// anything from it, so that a hostile text is refused for what it is.
#pragma once

#include <cstddef>
#include <string>

// Most values (numbers, strings, arrays, objects, ...) a glTF file's JSON may hold: real files
// keep their data in buffers, and a few thousand values describe even a large scene.
constexpr long long maxGltfJsonValues = 2000000;
// Deepest nesting of arrays and objects (tinygltf reads "extras" recursively).
constexpr int maxGltfJsonDepth = 100;
// Largest whole number taken: every count, offset and length of a model within the file
// limit is far smaller, and larger ones would overflow the reader's arithmetic.
constexpr unsigned long long maxGltfJsonInteger = 1ULL << 53;

// Empty when text is well-formed JSON within the limits above; else why not, as a message's
// ending (": ..." follows the file's name).
std::string checkGltfJson(const char* text, size_t length);
