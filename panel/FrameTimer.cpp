// Frame figures for the panel's frame-time line.
#include "panel/FrameTimer.h"

// Once count reaches frames, next points at the oldest value, which is overwritten: after 61
// calls, the first is gone.
void FrameTimer::LastValues::Add(double v)
{
    values[next] = v;
    next = (next + 1) % frames;
    if (count < frames) count++;
}

double FrameTimer::LastValues::Mean() const
{
    if (count == 0) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < count; i++) sum += values[i];
    return sum / count;
}

void FrameTimer::Frame(double start, double drawSeconds)
{
    // The first start has no earlier one to measure from.
    if (started) intervals.Add(start - lastStart);
    lastStart = start;
    started = true;
    drawTimes.Add(drawSeconds);
}
