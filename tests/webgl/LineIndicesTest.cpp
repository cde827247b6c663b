// edgeLines: the edges of triangle lists and strips as line index pairs.
#include <gtest/gtest.h>

#include <vector>

#include "webgl/LineIndices.h"

namespace {

using Lines = std::vector<unsigned>;

TEST(LineIndicesTest, TrianglesGiveThreeEdgesEach)
{
    const unsigned indices[] = {0, 1, 2, 2, 1, 3};
    EXPECT_EQ(edgeLines(lineIndicesTriangles, indices, 6),
              (Lines{0, 1, 1, 2, 2, 0, 2, 1, 1, 3, 3, 2}));
}

TEST(LineIndicesTest, StripGivesTheEdgesOfEachTriangle)
{
    // The floor's strip of four vertices: two triangles sharing the edge 1-2.
    const unsigned indices[] = {0, 1, 2, 3};
    EXPECT_EQ(edgeLines(lineIndicesTriangleStrip, indices, 4),
              (Lines{0, 1, 1, 2, 2, 0, 1, 2, 2, 3, 3, 1}));
}

TEST(LineIndicesTest, IncompleteTrianglesAddNothing)
{
    const unsigned indices[] = {0, 1, 2, 3, 4};
    EXPECT_EQ(edgeLines(lineIndicesTriangles, indices, 5), (Lines{0, 1, 1, 2, 2, 0}));
    EXPECT_TRUE(edgeLines(lineIndicesTriangleStrip, indices, 2).empty());
    EXPECT_TRUE(edgeLines(lineIndicesTriangles, nullptr, 3).empty());
    EXPECT_TRUE(edgeLines(lineIndicesTriangles, indices, -3).empty());
}

TEST(LineIndicesTest, OtherModesGiveNoLines)
{
    const unsigned indices[] = {0, 1, 2};
    EXPECT_TRUE(edgeLines(0x0001 /* GL_LINES */, indices, 3).empty());
}

}  // namespace
