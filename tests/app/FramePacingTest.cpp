// The frame loop's pacing rule: next deadline and wait, case by case and over many frames.
#include "app/FramePacing.h"

#include <gtest/gtest.h>

namespace {

const double p = 1.0 / 60.0;

}  // namespace

TEST(PaceNextFrame, KeepsTheGridWaitsAtMostOnePeriodAndNeverWhenLate)
{
    const struct {
        const char* what;
        double deadline, now;
        double nextDeadline, wait;
    } cases[] = {
        {"on time, 5 ms into the period", 10.0, 10.005, 10.0 + p, (10.0 + p) - 10.005},
        {"right at the deadline", 10.0, 10.0, 10.0 + p, p},
        {"just before the next deadline", 10.0, 10.0 + p - 1e-6, 10.0 + p, (10.0 + p) - (10.0 + p - 1e-6)},
        {"woken early by an event", 10.0, 9.99, 10.0, 10.0 - 9.99},
        {"far before the deadline: one period at most", 10.0, 9.0, 10.0, p},
        {"late by exactly one period: draw at once", 10.0, 10.0 + p, 10.0 + p, 0.0},
        {"late by a second: the grid starts again from now", 10.0, 11.0, 11.0, 0.0},
        {"first frame of a run at clock 0", 0.0, 0.004, p, p - 0.004},
    };
    for (const auto& c : cases) {
        const FramePace pace = paceNextFrame(c.deadline, c.now);
        EXPECT_EQ(pace.deadline, c.nextDeadline) << c.what;
        EXPECT_EQ(pace.wait, c.wait) << c.what;
        EXPECT_GE(pace.wait, 0.0) << c.what;
        EXPECT_LE(pace.wait, p) << c.what;
    }
}

// A simulated clock: each frame renders for `render` seconds and every wait lasts
// `overshoot` longer than asked, as GLFW's does. Returns the frames started before `seconds`.
static int framesIn(double seconds, double render, double overshoot)
{
    double now = 0.0, deadline = 0.0;
    int frames = 0;
    while (now < seconds) {
        ++frames;
        now += render;
        const FramePace pace = paceNextFrame(deadline, now);
        deadline = pace.deadline;
        if (pace.wait > 0.0) now += pace.wait + overshoot;
    }
    return frames;
}

TEST(PaceNextFrame, GivesSixtyFramesASecondWhateverTheWaitOvershoots)
{
    const struct {
        double render, overshoot;
        int framesIn10s;
    } cases[] = {
        {0.001, 0.0, 600},
        {0.008, 0.0005, 600},   // the wait's overshoot does not add up
        {0.015, 0.0015, 600},
        {0.020, 0.0, 500},      // slower than the period: frames back to back, 50 a second
        // Render plus overshoot past the next deadline: every other frame is late and starts
        // the grid again, so the loop falls short of 60 (here 57.7 a second).
        {0.016, 0.002, 577},
    };
    for (const auto& c : cases) {
        // Just short of 10 s, so that a frame due at exactly 10 s is not counted by rounding.
        EXPECT_EQ(framesIn(10.0 - 1e-9, c.render, c.overshoot), c.framesIn10s)
            << "render " << c.render << " s, overshoot " << c.overshoot << " s";
    }
}
