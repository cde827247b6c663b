// Mean frame time over the last frames, for the panel's frame-time line.
#pragma once

class FrameTimer {
public:
    static constexpr int frames = 60;  // about a second at 60 fps

    // Notes the start of a frame at time t in seconds.
    void Tick(double t);
    // Mean of the intervals noted so far (at most the last `frames`), 0 before two ticks.
    double MeanSeconds() const;

private:
    double last = 0.0;
    bool started = false;
    double intervals[frames] = {};
    int count = 0, next = 0;
};
