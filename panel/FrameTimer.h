// Frame figures for the panel's frame-time line: the mean interval between frames (the frame
// rate) and the mean time a frame takes to draw, over the last frames.
#pragma once

class FrameTimer {
public:
    static constexpr int frames = 60;  // about a second at 60 fps

    // A frame that started at time `start` (seconds) took `drawSeconds` until it was on screen.
    void Frame(double start, double drawSeconds);
    // Mean of the intervals between starts noted so far (at most the last `frames`), 0 before
    // two frames.
    double MeanIntervalSeconds() const { return intervals.Mean(); }
    // Mean drawing time of the last frames, 0 before the first.
    double MeanDrawSeconds() const { return drawTimes.Mean(); }

private:
    struct LastValues {
        double values[frames] = {};
        int count = 0, next = 0;
        void Add(double v);
        double Mean() const;
    };
    double lastStart = 0.0;
    bool started = false;
    LastValues intervals, drawTimes;
};
