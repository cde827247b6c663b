// When the user last acted (a key, a mouse button, the wheel), so that work that may hold a
// frame back waits until the user has rested.
#pragma once

// Now, in glfwGetTime's seconds.
void noteUserInput();
// Seconds since noteUserInput was last called (since the program started if never).
double secondsSinceUserInput();
// No user action seen yet (registered as "app/InputQuiet").
void resetInputQuietState();
