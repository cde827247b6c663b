// Checks shared by the key and mouse tests: the view and projection rebuilt after a camera move.
#pragma once

#include <GL/glew.h>

#include <string>

// While it lives, a program from buildUniformProgram stands in for the scene's Phong program
// (and there is no procedural-texture program), so that the projection uploads land where a
// test reads them back; the scene's programs come back afterwards.
class UniformProgramAsPhong {
public:
    UniformProgramAsPhong();
    ~UniformProgramAsPhong();
    UniformProgramAsPhong(const UniformProgramAsPhong&) = delete;
    UniformProgramAsPhong& operator=(const UniformProgramAsPhong&) = delete;

    const GLuint program;  // 0 when it did not build

private:
    const GLuint savedPhong, savedProc;
};

// Starts a case at azimuth 0.5, elevation 0.25, distance 10, with both matrices and program's
// uploaded projection zeroed, so that only a rebuild fills them.
void startViewCase(GLuint program);

// Expects viewMatrix to put the eye of viewAzimuth, viewElevation and viewDistance at the
// origin, projMatrix to have the near and far planes of viewDistance, and program to hold
// the projection as uploaded; `what` names the input in the failure messages.
void expectViewAndProjectionRebuilt(GLuint program, const std::string& what);
