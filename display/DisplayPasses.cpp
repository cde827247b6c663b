// The display's passes: one for the whole window, or one for each side of the split, each
// limited to its pixels by the scissor test, and the divider drawn between them.
#include "display/DisplayPasses.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "display/DisplayView.h"
#include "render/ChangeCount.h"
#include "render/SharedState.h"

namespace {

// The divider's column in a framebuffer width pixels wide: the first pixel of the right side.
int dividerColumn(int width) { return static_cast<int>(std::lround(displaySettings.at * width)); }

// One pass over the columns [left, right) with view.
void drawPass(void (*draw)(), const DisplayView& view, int left, int right)
{
    glScissor(left, 0, right - left, windowHeight);
    drawnView = view;
    draw();
}

// The divider at column divider, the scissor test on: a light grey line two pixels wide, its
// right one the right side's first.
void drawDivider(int divider)
{
    const GLfloat grey[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glScissor(divider - 1, 0, 2, windowHeight);
    glClearBufferfv(GL_COLOR, 0, grey);
}

}  // namespace

void drawDisplayedScene(void (*draw)())
{
    if (!displaySettings.split) {
        drawnView = displaySettings.main;
        draw();
        drawnView = DisplayView{};
        return;
    }
    const int divider = dividerColumn(windowWidth);
    glEnable(GL_SCISSOR_TEST);
    drawPass(draw, displaySettings.main, 0, divider);
    drawPass(draw, displaySettings.right, divider, windowWidth);
    drawDivider(divider);
    glDisable(GL_SCISSOR_TEST);
    drawnView = DisplayView{};
}

void warmUpSplitDivider()
{
    glEnable(GL_SCISSOR_TEST);
    drawDivider(windowWidth / 2);
    glDisable(GL_SCISSOR_TEST);
}

const DisplayView& displayViewAtColumn(int x, int width)
{
    return displaySettings.split && x >= dividerColumn(width) ? displaySettings.right : displaySettings.main;
}

bool onSplitDivider(double x)
{
    return displaySettings.split && std::fabs(x - displaySettings.at * windowWidth) <= dividerGrabPixels;
}

void dragSplitDivider(double x)
{
    displaySettings.at = std::clamp(x / windowWidth, minSplitAt, maxSplitAt);
    noteSceneChange();
}
