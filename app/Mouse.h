// The mouse camera: left-drag orbits the view, the wheel moves it closer or farther.
#pragma once

#include "math/Pi.h"

struct GLFWwindow;

// How far the camera moves for the mouse.
const double mouseDegreesPerPixel = 0.25;  // a drag across 720 pixels turns half round
const double mouseRadiansPerPixel = mouseDegreesPerPixel * pi / 180.0;
const double mouseDistancePerNotch = 1.0;  // five presses of Home or End

// One mouse event, as the GLFW callbacks hand it on.
struct MouseEvent {
    enum Kind { Button, Move, Wheel };
    Kind kind = Move;
    int button = 0;      // Button: GLFW_MOUSE_BUTTON_*
    int action = 0;      // Button: GLFW_PRESS or GLFW_RELEASE
    double x = 0.0;      // Button, Move: cursor position in window coordinates (y down)
    double y = 0.0;
    double notches = 0.0;  // Wheel: vertical scroll offset, positive away from the user
};

// Every mouse event of the demo goes through here. Dragging right turns the scene to the
// right with the pointer (the eye moves the other way round), dragging down tilts it
// towards the viewer (the eye rises); the wheel turned away from the user moves closer.
// The view changes exactly as after an arrow, Home or End key, within the same limits. With
// the display split, a left-drag that starts on the divider (DisplayPasses.h) moves it instead.
void handleMouseEvent(const MouseEvent& event);

// The pixel at window point (x, y) (from the top left) is inspected in the next frame; the
// mouse's right button and a long press of a finger do it while the panel is open.
void inspectAt(double x, double y);

// GLFW callbacks that hand their events to handleMouseEvent.
void onMouseButton(GLFWwindow* window, int button, int action, int mods);
void onCursorPos(GLFWwindow* window, double x, double y);
void onScroll(GLFWwindow* window, double xOffset, double yOffset);
// Registers the three callbacks above.
void registerMouseCallbacks(GLFWwindow* window);

// Pointer positions come in `ratio` pixels to one pixel of the drag's scale (the browser's
// canvas pixels to its CSS pixels): a drag turns the view by the same angle per CSS pixel at
// any ratio. 1 unless set; a ratio that is not a finite number above 0 counts as 1.
void setMousePixelRatio(double ratio);

// Puts the drag and the pointer back to their start values: no drag, pointer not yet seen,
// ratio 1 (for tests).
void resetMouseState();
