// The setters of mesh resolution, polygon mode, culling and animation rate; each counts a change.
#include "scene/SceneControls.h"

#include <GL/glew.h>

#include <algorithm>

#include "render/ChangeCount.h"
#include "render/GlErrors.h"
#include "render/SharedState.h"
#include "scene/SceneObjects.h"

void setMeshResolution(int resolution)
{
    meshResolution = std::clamp(resolution, minMeshResolution, maxMeshResolution);
    // Each object's mesh follows as its row has it: the ripple surface is rebuilt now, sphere
    // and cylinder rebuild themselves at their next draw.
    resizeObjectMeshes();
    checkGlErrors();
    noteSceneChange();
}

void setWireframeMode(bool on)
{
    wireframeMode = on;
    glPolygonMode(GL_FRONT_AND_BACK, wireframeMode ? GL_LINE : GL_FILL);
    noteSceneChange();
}

void setCullBackFaces(bool on)
{
    cullBackFaces = on;
    if (cullBackFaces) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    noteSceneChange();
}

void scaleAnimationRate(double factor)
{
    const double scaled = animationRate * factor;
    if (scaled >= minAnimationRate && scaled <= maxAnimationRate) animationRate = scaled;
    noteSceneChange();
}

void setAnimationRate(double rate)
{
    if (rate == rate) animationRate = std::clamp(rate, minAnimationRate, maxAnimationRate);
    noteSceneChange();
}
