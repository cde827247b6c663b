// The program's structure: no circle of files (a file pair that includes, directly or through
// others, a file pair that includes it), the folders depending one way, and nothing but the
// page's exports including app/, the top.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/shaders/TempDir.h"
#include "tests/structure/IncludeGraph.h"

namespace {

namespace fs = std::filesystem;

// The program's own folders: each top-level folder with a CMakeLists.txt but the tests,
// benchmarks, fuzzers, tools, packaging, shader files and documents (a new folder is read
// without being named here).
std::vector<std::string> programFolders(const std::string& root)
{
    const std::set<std::string> others = {"tests", "bench", "fuzz", "tools", "packaging", "assets", "docs"};
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && fs::exists(entry.path() / "CMakeLists.txt") && !others.count(name) &&
            name.rfind("build", 0) != 0)
            folders.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::string circlesText(const std::map<std::string, std::set<std::string>>& arrows)
{
    std::string text;
    for (const auto& circle : circlesOf(arrows)) text += "a circle:\n" + describeCircle(arrows, circle);
    return text;
}

}  // namespace

// The reader finds a planted circle of three file pairs, and none once its arrow back goes.
TEST(Structure, ACircleIsFound)
{
    TempDir dir;
    fs::create_directories(dir.PathOf("one"));
    fs::create_directories(dir.PathOf("two"));
    dir.Write("one/A.h", "#include \"one/B.h\"\n");
    dir.Write("one/B.cpp", "#include \"one/B.h\"\n#include \"two/C.h\"\n#include <vector>\n");
    dir.Write("two/C.cpp", "  #  include \"one/A.h\"  // back up\n#include \"elsewhere/D.h\"\n");
    IncludeGraph graph = readIncludeGraph(dir.PathOf(""), {"one", "two"});
    ASSERT_EQ(circlesOf(graph.arrows), (std::vector<std::vector<std::string>>{{"one/A", "one/B", "two/C"}}));
    EXPECT_EQ(describeCircle(graph.arrows, circlesOf(graph.arrows)[0]),
              "  one/A -> one/B\n  one/B -> two/C\n  two/C -> one/A\n");
    EXPECT_EQ(circlesOf(folderArrows(graph)), (std::vector<std::vector<std::string>>{{"one", "two"}}));
    dir.Write("two/C.cpp", "#include <vector>\n");
    graph = readIncludeGraph(dir.PathOf(""), {"one", "two"});
    EXPECT_TRUE(circlesOf(graph.arrows).empty());
}

TEST(Structure, NoCircleOfFiles)
{
    const IncludeGraph graph = readIncludeGraph(LITSCENE_SOURCE, programFolders(LITSCENE_SOURCE));
    ASSERT_GT(graph.arrows.size(), 100u);  // the sources were found
    EXPECT_EQ(circlesText(graph.arrows), "");
}

TEST(Structure, FoldersDependOneWayAndNothingBelowAppIncludesIt)
{
    const IncludeGraph graph = readIncludeGraph(LITSCENE_SOURCE, programFolders(LITSCENE_SOURCE));
    const auto folders = folderArrows(graph);
    EXPECT_EQ(circlesText(folders), "");
    for (const auto& folder : folders) {
        if (folder.first == "app" || folder.first == "web") continue;
        EXPECT_EQ(folder.second.count("app"), 0u) << folder.first;
    }
}
