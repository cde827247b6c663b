// Files dropped onto the window: each opened by the kind its name says it is.
#pragma once

#include <string>

struct GLFWwindow;

// Where a file was dropped: a framebuffer pixel, counted from the bottom left; known is false
// when there is no point (no window).
struct DropPoint {
    int x = 0, y = 0;
    bool known = false;
};

// A ".json" file is a setup (loaded whole or not at all); an ".obj", ".gltf" or ".glb" file a
// model, shown in place of the current one; a picture (".bmp", ".png", ".jpg", ".jpeg")
// becomes the texture of the object drawn at the point. A picture on the floor (whose pattern
// is procedural) or on empty space is named with what happened; any other kind is refused
// with "NAME: cannot open this kind of file" on standard error. True when it was opened.
bool openDroppedFile(const std::string& path, const DropPoint& point = DropPoint());

// A picture opened as one dropped onto row `object` of sceneObjects is: a row that is not
// drawn (noObjectPicked, an empty model row) counts as empty space.
bool openPictureOn(const std::string& path, int object);

// The framebuffer pixel under window coordinates (x, y) from the top left, as GLFW gives the
// cursor, of a window of windowWidth x windowHeight whose framebuffer is framebufferWidth x
// framebufferHeight.
DropPoint dropPixel(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                    int framebufferHeight);

// GLFW's drop callback: every file dropped, in order, at the cursor's place in the window.
void onFileDrop(GLFWwindow* window, int count, const char** paths);
