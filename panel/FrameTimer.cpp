// Mean frame time over the last frames, for the panel's frame-time line.
#include "panel/FrameTimer.h"

void FrameTimer::Tick(double t)
{
    if (started) {
        intervals[next] = t - last;
        next = (next + 1) % frames;
        if (count < frames) count++;
    }
    last = t;
    started = true;
}

double FrameTimer::MeanSeconds() const
{
    if (count == 0) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < count; i++) sum += intervals[i];
    return sum / count;
}
