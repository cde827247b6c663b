// The frame loop's timing rule: when the next frame is due and how long to wait for it.
#pragma once

// One frame every 1/60 s when idle.
const double framePeriod = 1.0 / 60.0;

struct FramePace {
    double deadline;  // when the next frame is due (seconds on the loop's clock)
    double wait;      // how long to wait for events before drawing it; 0: draw at once
};

// Deadlines lie on a fixed grid, each the one before plus the period, so that an overshoot
// of the wait does not add up from frame to frame. Called after a frame is swapped, with the
// deadline of that frame and the time now:
// - before its deadline (an event woke the loop early): wait for the rest, same deadline;
// - in the period after it: the next deadline is one period on; wait until then;
// - a whole period or more after it, the frame is late: no wait, and the grid starts again
//   from now.
// The wait is never longer than one period.
FramePace paceNextFrame(double deadline, double now, double period = framePeriod);
