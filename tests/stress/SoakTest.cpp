// Ten thousand frames of the real frame body with the whole scene, every key pressed in turn:
// the resident memory must stay flat, and no GL error may be reported. Under the sanitizer
// build, LeakSanitizer checks the same session for leaks at exit instead of the memory figure.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <malloc.h>
#include <string>

#include "app/FrameLoop.h"
#include "app/Keyboard.h"
#include "app/ViewProjection.h"
#include "scene/SceneSetup.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/Sanitizers.h"

namespace {

// Resident memory, once the allocator has handed back the free pages it keeps for reuse: the
// re-meshing keys reallocate buffers of changing sizes, and the free space that leaves in the
// heap is not memory the program holds.
long residentBytes()
{
    malloc_trim(0);
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

// Every key the demo maps (Escape aside, which only sets the close flag) and a few it does not.
const int sessionKeys[] = {
    GLFW_KEY_R, GLFW_KEY_W, GLFW_KEY_C, GLFW_KEY_M, GLFW_KEY_F, GLFW_KEY_Q,
    GLFW_KEY_E, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_S, GLFW_KEY_V, GLFW_KEY_1,
    GLFW_KEY_2, GLFW_KEY_3, GLFW_KEY_4, GLFW_KEY_RIGHT, GLFW_KEY_LEFT, GLFW_KEY_UP,
    GLFW_KEY_DOWN, GLFW_KEY_HOME, GLFW_KEY_END, GLFW_KEY_X, GLFW_KEY_SPACE, GLFW_KEY_F1,
};
constexpr int keyCount = sizeof(sessionKeys) / sizeof(sessionKeys[0]);

}  // namespace

TEST(Soak, TenThousandFramesKeepResidentMemoryFlat)
{
    REQUIRE_GL_CONTEXT();
    TestFramebuffer framebuffer(800, 600);
    GLFWwindow* window = glTestWindow();

    long afterThousand = 0, afterTenThousand = 0;
    const std::string out = captureStdout([&] {
        setupScene();
        applyFramebufferSize(800, 600);
        for (int frame = 1; frame <= 10000; ++frame) {
            // One key a frame; Shift alternates with every round so that M/m and F/f go up
            // and down in turn.
            const int key = sessionKeys[frame % keyCount];
            const int mods = (frame / keyCount) % 2 ? GLFW_MOD_SHIFT : 0;
            onKey(window, key, 0, frame % 3 == 2 ? GLFW_REPEAT : GLFW_PRESS, mods);
            onKey(window, key, 0, GLFW_RELEASE, mods);
            drawFrame();
            glFinish();
            if (frame == 1000) afterThousand = residentBytes();
            if (frame == 10000) afterTenThousand = residentBytes();
        }
    });

    EXPECT_EQ(out.find("OpenGL ERROR"), std::string::npos) << out.substr(0, 2000);
    ASSERT_GT(afterThousand, 0);
#ifdef LITSCENE_ASAN
    // AddressSanitizer keeps freed memory in quarantine, so the resident size grows by design;
    // in that build LeakSanitizer checks the session at exit instead.
    std::printf("RSS not compared under AddressSanitizer (%ld -> %ld bytes)\n", afterThousand,
                afterTenThousand);
#else
    EXPECT_LE(afterTenThousand - afterThousand, 1L << 20)
        << "RSS after 1,000 frames: " << afterThousand << ", after 10,000: " << afterTenThousand;
#endif
    releaseSceneMeshes();
}
