// Every test case of the executable starts from the program's start values: every registered
// piece of process-wide state (the reset registry) is reset before each case, whatever ran
// before. GL objects are forgotten, not deleted, so this is safe with or without a context.
#include <gtest/gtest.h>

#include "resets/ResetRegistry.h"

namespace {

class StartValuesEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { resetAllState(); }
};

// Registered while the program starts, before main runs the tests.
const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new StartValuesEachTest);
    return true;
}();

}  // namespace
