// The frame loop's timing rule on a fixed 1/60 s grid.
#include "app/FramePacing.h"

#include <algorithm>

FramePace paceNextFrame(double deadline, double now, double period)
{
    FramePace pace;
    if (now < deadline) {
        pace.deadline = deadline;
    } else if (now < deadline + period) {
        pace.deadline = deadline + period;
    } else {
        pace.deadline = now;
        pace.wait = 0.0;
        return pace;
    }
    pace.wait = std::min(pace.deadline - now, period);
    return pace;
}
