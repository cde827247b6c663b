// createCoreWindow: the window hints of the 3.3 core context in one place.
#include "render/GlWindow.h"

#include <GLFW/glfw3.h>

GLFWwindow* createCoreWindow(int width, int height, const char* title, bool visible)
{
    // GLFW's defaults, whatever was hinted before, plus the context version.
    glfwDefaultWindowHints();
#ifdef __EMSCRIPTEN__
    // In the browser the same features come as WebGL 2, an OpenGL ES 3.0 context.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // An opaque canvas (the program clears to black, as the page's canvas background is): the
    // browser then composites it without blending the page behind it, which with a software
    // renderer cost the page about one frame in ten.
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
#else
    // Uniform blocks, vertex arrays and the shaders' GLSL need a 3.3 context; a core,
    // forward-compatible one is what every platform can give at that version.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
#endif
    if (!visible) glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    return glfwCreateWindow(width, height, title, nullptr, nullptr);
}
