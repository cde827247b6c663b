// Checks shared by the key and mouse tests: the view and projection rebuilt after a camera move.
#pragma once

#include <GL/glew.h>

#include <string>

// Expects viewMatrix to put the eye of viewAzimuth, viewElevation and viewDistance at the
// origin, projMatrix to have the near and far planes of viewDistance, and program to hold
// the projection as uploaded; `what` names the input in the failure messages.
void expectViewAndProjectionRebuilt(GLuint program, const std::string& what);
