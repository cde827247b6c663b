// Resets the shell's and the panel's state before every test case of a program that links them.
#include <gtest/gtest.h>

#include "app/Mouse.h"
#include "app/Screenshot.h"
#include "app/ShaderFileWatch.h"
#include "panel/LightingPanel.h"

namespace {

// No drag or pointer left from the mouse, no screenshot pending, no shader files watched, the
// panel hidden.
class AppStartValuesEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        resetMouseForTests();
        resetScreenshotsForTests();
        resetShaderFileWatch();
        LightingPanel::ResetForTests();
    }
};

// Registered while the program starts, before main runs the tests.
const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new AppStartValuesEachTest);
    return true;
}();

}  // namespace
