// The panel's picture kept in a texture of its own, copied onto the scene every frame.
#include "panel/PanelLayer.h"

// Keeps a drawn picture in a colour texture behind a framebuffer object and copies rectangles of
// it onto another framebuffer. Begin and End enclose a redraw, and End stores the rectangles that
// MaskDepth and Composite then use in any number of later frames. Release has to be called while
// the context is current, since destruction frees no GL object.
PanelLayer::~PanelLayer() = default;  // GL objects go with Release, while the context exists

GLint PanelLayer::Begin(int w, int h)
{
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    if (framebuffer == 0 || w != width || h != height) {
        // Must come before the new size is stored, because it sets width and height to 0.
        Release();
        width = w;
        height = h;
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    const GLfloat clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Clears this attachment without touching the application's glClearColor value.
    glClearBufferfv(GL_COLOR, 0, clear);
    return previous;
}

void PanelLayer::End(GLint previousFramebuffer, const std::vector<PanelRect>& windows)
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    rects = windows;
}

void PanelLayer::MaskDepth() const
{
    if (framebuffer == 0 || rects.empty()) return;
    const GLfloat nearPlane = 0.0f;
    glEnable(GL_SCISSOR_TEST);
    for (const PanelRect& r : rects) {
        // glScissor takes a size, not a second corner: x0 = 10 and x1 = 110 give a width of 100.
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        // The clear obeys the depth mask, so depth writes must be on.
        glClearBufferfv(GL_DEPTH, 0, &nearPlane);
    }
    glDisable(GL_SCISSOR_TEST);
}

void PanelLayer::Composite() const
{
    if (framebuffer == 0) return;
    GLint previousRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // The windows are opaque rectangles: a copy is all it takes, no blending.
    for (const PanelRect& r : rects)
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
}

void PanelLayer::Release()
{
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour) glDeleteTextures(1, &colour);
    framebuffer = colour = 0;
    width = height = 0;
    rects.clear();
}
