// The data file look-up: working directory first, then share/litscene beside the program's
// bin folder, then the program's own folder, else the name unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "data/DataFiles.h"
#include "data/RegularFile.h"

namespace fs = std::filesystem;

namespace {

// A fresh prefix with bin/, share/litscene/ and a working folder, entered for the test.
class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "litscene_data_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "bin");
        fs::create_directories(root / "share/litscene");
        fs::create_directories(root / "work");
        previous = fs::current_path();
        fs::current_path(root / "work");
        program = (root / "bin/litscene").string();
    }
    void TearDown() override
    {
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void put(const fs::path& file) { std::ofstream(root / file) << "x"; }

    fs::path root, previous;
    std::string program;
};

TEST_F(DataFilesTest, FoldersAreShareBesideBinThenTheProgramsOwn)
{
    EXPECT_EQ(dataFolders("/usr/bin/litscene"),
              (std::vector<std::string>{"/usr/share/litscene", "/usr/bin"}));
    EXPECT_EQ(dataFolders("/opt/demo/build/bin/litscene_mip"),
              (std::vector<std::string>{"/opt/demo/build/share/litscene", "/opt/demo/build/bin"}));
    // A program in the root folder has no parent folder to hold share/.
    EXPECT_EQ(dataFolders("/litscene"), (std::vector<std::string>{""}));
    EXPECT_TRUE(dataFolders("").empty());
    EXPECT_TRUE(dataFolders("litscene").empty());
}

TEST_F(DataFilesTest, WorkingDirectoryWinsAndKeepsThePlainName)
{
    put("work/RoughWood.bmp");
    put("share/litscene/RoughWood.bmp");
    put("bin/RoughWood.bmp");
    EXPECT_EQ(findDataFile("RoughWood.bmp", program), "RoughWood.bmp");
}

TEST_F(DataFilesTest, ThenTheInstalledDataFolder)
{
    put("share/litscene/LumaKit.glsl");
    put("bin/LumaKit.glsl");
    EXPECT_EQ(findDataFile("LumaKit.glsl", program), (root / "share/litscene/LumaKit.glsl").string());
}

TEST_F(DataFilesTest, ThenBesideTheProgram)
{
    put("bin/LumaKit.glsl");
    EXPECT_EQ(findDataFile("LumaKit.glsl", program), (root / "bin/LumaKit.glsl").string());
}

TEST_F(DataFilesTest, AnythingOfThatNameInTheWorkingDirectoryCounts)
{
    // A folder where a texture is expected is the user's mistake: the reader names it.
    fs::create_directories(root / "work/jupitermap.bmp");
    put("share/litscene/jupitermap.bmp");
    EXPECT_EQ(findDataFile("jupitermap.bmp", program), "jupitermap.bmp");
}

// A link that leads nowhere (dangling, or a loop) is still an entry of that name: it wins over
// the copies in later places, and opening it fails, so its reader reports it.
TEST_F(DataFilesTest, ABrokenLinkInAnEarlierPlaceWins)
{
    struct Case {
        const char* label;
        fs::path link;     // made where the name is looked for
        fs::path target;   // what it points to
        std::string want;  // what the look-up gives
    };
    const Case cases[] = {
        {"dangling in the working directory", "work/LumaKit.glsl", "gone.glsl", "LumaKit.glsl"},
        {"loop in the working directory", "work/LumaKit.glsl", "LumaKit.glsl", "LumaKit.glsl"},
        {"dangling in share/litscene", "share/litscene/LumaKit.glsl", root / "gone.glsl",
         (root / "share/litscene/LumaKit.glsl").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        put("bin/LumaKit.glsl");
        if (c.link.parent_path() != "share/litscene") put("share/litscene/LumaKit.glsl");
        fs::create_symlink(c.target, root / c.link);
        const std::string found = findDataFile("LumaKit.glsl", program);
        EXPECT_EQ(found, c.want);
        EXPECT_EQ(openRegularFile(found.c_str()), nullptr);
        for (const char* place : {"work", "share/litscene", "bin"}) fs::remove(root / place / "LumaKit.glsl");
    }
}

TEST_F(DataFilesTest, NowhereGivesTheNameUnchanged)
{
    put("share/litscene/other.bmp");
    for (const char* name : {"RoughWood.bmp", "%s%n%x.bmp", "sub/dir.glsl", ""})
        EXPECT_EQ(findDataFile(name, program), name) << name;
    EXPECT_EQ(findDataFile("RoughWood.bmp", ""), "RoughWood.bmp");
    EXPECT_EQ(findDataFile("RoughWood.bmp", "litscene"), "RoughWood.bmp");
}

TEST_F(DataFilesTest, OddCharactersInNamesAndFoldersAreTakenLiterally)
{
    const fs::path odd = root / "a %s %n\tb";
    fs::create_directories(odd / "bin");
    fs::create_directories(odd / "share/litscene");
    std::ofstream(odd / "share/litscene/%d.bmp") << "x";
    EXPECT_EQ(findDataFile("%d.bmp", (odd / "bin/litscene").string()),
              (odd / "share/litscene/%d.bmp").string());
}

TEST_F(DataFilesTest, AFullPathIsNotSearchedFor)
{
    put("share/litscene/x.bmp");
    EXPECT_EQ(findDataFile("/nonexistent/x.bmp", program), "/nonexistent/x.bmp");
}

TEST_F(DataFilesTest, TheRunningProgramIsThisTest)
{
    const std::string self = runningProgramPath();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self[0], '/');
    EXPECT_EQ(fs::path(self).filename(), "data_tests");
    EXPECT_TRUE(fs::equivalent(self, "/proc/self/exe"));
}

TEST_F(DataFilesTest, TheRunningProgramsLookUpUsesItsOwnFolder)
{
    const fs::path own = fs::path(runningProgramPath()).parent_path();
    const std::string name = "litscene_data_test_" + std::to_string(getpid()) + ".bmp";
    std::ofstream(own / name) << "x";
    const std::string found = findDataFile(name.c_str());
    fs::remove(own / name);
    EXPECT_EQ(found, (own / name).string());
    EXPECT_EQ(findDataFile(name.c_str()), name);
}

}  // namespace
