// Files the content tests write: a picture of one colour, a cube model.
#pragma once

#include <string>
#include <vector>

#include "tests/picture/PngFixture.h"

// A width x height RGB PNG file's bytes, every pixel (r, g, b).
inline std::string solidPng(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> samples;
    for (int i = 0; i < width * height; i++) samples.insert(samples.end(), {r, g, b});
    return png_fixture::makePng(width, height, 2, 8, samples);
}

// A cube from (-1, 0, -1) to (1, 2, 1) with a normal for each face, as quads: placed, it fills
// the 3-unit box, x and z from -1.5 to 1.5 and y from 0 to 3.
inline std::string cubeObj()
{
    return "# cube\n"
           "v -1 0 -1\nv 1 0 -1\nv 1 2 -1\nv -1 2 -1\n"
           "v -1 0 1\nv 1 0 1\nv 1 2 1\nv -1 2 1\n"
           "vn 0 0 1\nvn 0 0 -1\nvn 1 0 0\nvn -1 0 0\nvn 0 1 0\nvn 0 -1 0\n"
           "f 5//1 6//1 7//1 8//1\n"
           "f 2//2 1//2 4//2 3//2\n"
           "f 6//3 2//3 3//3 7//3\n"
           "f 1//4 5//4 8//4 4//4\n"
           "f 8//5 7//5 3//5 4//5\n"
           "f 1//6 2//6 6//6 5//6\n";
}
