// tinygltf's implementation, compiled once for the glTF reader (GltfModel.cpp). It is built
// without a picture decoder, without file access of its own and without reading external
// pictures: the reader gives it the demo's file opener and keeps pictures as bytes or names.
// Its writers, never called here, need <fstream> even without file access.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
