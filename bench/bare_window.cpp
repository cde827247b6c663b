// The floor of bench_startup: a program that opens the demo's window, clears it and swaps once.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/Startup.h"

int main()
{
    if (!glfwInit()) return 1;
    GLFWwindow* window = createMainWindow(true);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    if (glewInit() != GLEW_OK) return 1;
    const GLfloat black[4] = {0, 0, 0, 0};
    glClearBufferfv(GL_COLOR, 0, black);
    glfwSwapBuffers(window);
    glFinish();
    glfwTerminate();
    return 0;
}
