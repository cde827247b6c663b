// The panel's picture kept in a texture of its own, so that a frame in which nothing on the
// panel changed only copies the panel's windows onto the scene instead of drawing them again.
#pragma once

#include <GL/glew.h>

#include <vector>

// A rectangle in framebuffer pixels, rows from the bottom.
struct PanelRect {
    int x0, y0, x1, y1;  // x1, y1 excluded
};

class PanelLayer {
public:
    PanelLayer() = default;
    PanelLayer(const PanelLayer&) = delete;
    PanelLayer& operator=(const PanelLayer&) = delete;
    ~PanelLayer();

    // Binds the layer for drawing, at the framebuffer's size, cleared to transparent black.
    // Gives back the framebuffer that was bound, for End.
    GLint Begin(int width, int height);
    void End(GLint previousFramebuffer, const std::vector<PanelRect>& windows);
    // Sets the depth of the windows' rectangles of the bound framebuffer to 0, the near plane:
    // with GL_LEQUAL nothing drawn behind the panel passes the depth test there.
    void MaskDepth() const;
    // Copies the windows' rectangles of the layer onto the framebuffer that is bound.
    void Composite() const;
    // The GL objects go (the context must be current).
    void Release();

private:
    GLuint framebuffer = 0, colour = 0;
    int width = 0, height = 0;
    std::vector<PanelRect> rects;
};
