// Every test case of the executable starts from the program's start values: the shell's
// state, the view, the scene's records and meshes and the shader registry are reset before each case, whatever ran before.
#include <gtest/gtest.h>

#include "render/SharedState.h"
#include "scene/SceneSetup.h"
#include "shaders/GlShaderMgr.h"

namespace {

class StartValuesEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        resetAppState();
        resetSceneState();
        GlShaderMgr::ResetForTests();
    }
};

// Registered while the program starts, before main runs the tests.
const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new StartValuesEachTest);
    return true;
}();

}  // namespace
