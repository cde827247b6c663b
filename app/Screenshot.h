// The P key: the frame on screen saved as a BMP file in the working directory.
#pragma once

#include <ctime>
#include <string>

struct GLFWwindow;

// "litscene-YYYYMMDD-HHMMSS.bmp" for the given local time; copy 2 and on add "-2", "-3"...
std::string screenshotFileName(const std::tm& localTime, int copy = 1);

// Saves the pixels (bottom-up rows of blue, green, red bytes, each padded to a multiple of
// 4 bytes) in the working directory under the first name for `when` that is not taken, and
// prints "Screenshot saved: NAME" on standard output. An existing file is never replaced.
// When the file cannot be written: a message on standard error, no file left behind, and an
// empty result; otherwise the name written.
std::string saveScreenshot(int width, int height, const unsigned char* bgrRows, const std::tm& when);

// Asks for a screenshot of the next frame (the P key); presses that come faster than the
// frames are served one a frame.
void requestScreenshot();
bool screenshotRequested();

// When one is asked for: reads the frame just drawn from the back buffer of the window's
// default framebuffer, just before the swap puts it on screen, and saves it with the local
// time of now. Called by the frame loop as the last step before the swap.
void takeRequestedScreenshot(GLFWwindow* window);

// Drops the presses not served yet (for tests).
void resetScreenshotState();
