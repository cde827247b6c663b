// Files dropped onto the window: each opened by the kind its name says it is.
#pragma once

#include <string>

struct GLFWwindow;

// A ".json" file is a setup (loaded whole or not at all); any other kind is refused with
// "NAME: cannot open this kind of file" on standard error. True when it was opened.
bool openDroppedFile(const std::string& path);

// GLFW's drop callback: every file dropped, in order.
void onFileDrop(GLFWwindow* window, int count, const char** paths);
