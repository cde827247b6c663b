// A texture file larger than GL_MAX_TEXTURE_SIZE is refused from its header, with the limit in
// its message, and its texture is left empty as for an unreadable file.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <unistd.h>

#include "scene/Textures.h"
#include "tests/image/BmpFixture.h"
#include "tests/scene/SceneFixture.h"

namespace {

using TextureLimit = SceneTest;

GLint levelZeroWidth(GLuint texture)
{
    GLint width = -1;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

TEST_F(TextureLimit, TooLargeFileIsRefusedBeforeUploadAndOthersStillLoad)
{
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);

    // One pixel wider than the limit, one row high: small on disk, refused by GL.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("litscene_texlimit_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    BmpFixture tooWide;
    tooWide.width = limit + 1;
    BmpFixture small;
    small.width = small.height = 2;
    for (const auto& [name, bmp] : {std::pair<const char*, BmpFixture>{"BrickWallTexture.bmp", tooWide},
                                    std::pair<const char*, BmpFixture>{"jupitermap.bmp", small}}) {
        FILE* f = std::fopen((dir / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::vector<unsigned char> bytes = bmp.Bytes();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    takeGlErrors();
    const std::string err = captureStderr([] { setupTextures(); });
    const std::vector<GLenum> glErrors = takeGlErrors();
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);

    EXPECT_NE(err.find("Bitmap file larger than the texture size limit of " + std::to_string(limit) +
                       " pixels: BrickWallTexture.bmp.\n"),
              std::string::npos)
        << err;
    EXPECT_TRUE(glErrors.empty()) << "first error 0x" << std::hex << (glErrors.empty() ? 0 : glErrors[0]);
    EXPECT_EQ(levelZeroWidth(textureIds[0]), 0);
    EXPECT_EQ(levelZeroWidth(textureIds[4]), 2);
}

} // namespace
