// openDroppedFile: one opener for each kind of file, chosen by the name's ending.
#include "app/FileDrop.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cctype>
#include <cmath>

#include "app/ViewProjection.h"
#include "data/DisplayName.h"
#include "diagnostics/DiagnosticSink.h"
#include "render/ChangeCount.h"
#include "render/Console.h"
#include "render/SharedState.h"
#include "scene/ObjectPick.h"
#include "scene/ObjectPictures.h"
#include "scene/SceneModelLoad.h"
#include "scene/SceneObjects.h"
#include "setup/SetupFile.h"

namespace {

// Outside text (the file's name) goes out as it is, never as a format.
void printRefusal(const std::string& line) { DiagnosticSink::WriteLine(line); }

// The object drawn at the point, from the frame's own draw (an object-id pass).
int objectAt(const DropPoint& point)
{
    // Without a point nothing is picked, and openPictureOn then refuses the picture as one dropped
    // on empty space.
    if (!point.known) return noObjectPicked;
    // windowWidth and windowHeight are the framebuffer's size, as the frame is drawn.
    return pickSceneObject(projMatrix, point.x, point.y, windowWidth, windowHeight);
}

// The pick runs anew for each picture, so it sees what files earlier in the same drop have already
// changed.
bool openPicture(const std::string& path, const DropPoint& point) { return openPictureOn(path, objectAt(point)); }

bool openModel(const std::string& path, const DropPoint&) { return startSceneModelLoad(path); }

bool openSetup(const std::string& path, const DropPoint&) { return loadSetupFile(path); }

// One row of the table below. All openers share one signature, so those for models and setups take
// a point they ignore.
struct Opener {
    const char* extension;  // lower case, with the dot
    bool (*open)(const std::string& path, const DropPoint& point);
};

// The first match wins, but the order is free: no ending here is the tail of another.
const Opener openers[] = {
    {".json", openSetup}, {".obj", openModel},  {".bmp", openPicture},
    {".png", openPicture}, {".jpg", openPicture}, {".jpeg", openPicture},
    {".gltf", openModel},  {".glb", openModel},
};

// Ignores case in the name only, so "Photo.JPG" matches ".jpg"; an extension with capitals would
// never match.
bool endsWith(const std::string& name, const std::string& extension)
{
    // Keeps the unsigned subtraction below from wrapping round for a name shorter than the
    // extension.
    if (name.size() < extension.size()) return false;
    for (size_t i = 0; i < extension.size(); i++) {
        // std::tolower is undefined for negative values other than EOF, which a plain char of a
        // UTF-8 name can be.
        const unsigned char c = static_cast<unsigned char>(name[name.size() - extension.size() + i]);
        if (std::tolower(c) != extension[i]) return false;
    }
    return true;
}

}  // namespace

bool openPictureOn(const std::string& path, int object)
{
    // The range is tested first, so sceneObjectDrawn never gets a row outside the table,
    // noObjectPicked included.
    if (object < 0 || object >= objectTableRows || !sceneObjectDrawn(object)) {
        printRefusal(displayName(path) + ": dropped on empty space; drop a picture onto an object to make it its texture");
        return false;
    }
    if (object == floorObject) {
        printRefusal(displayName(path) + ": dropped on the floor, whose pattern is procedural and takes no picture");
        return false;
    }
    if (!setObjectPicture(object, path)) return false;  // the reader has said why
    consolePrint("%s: now the texture of %s\n", displayName(path).c_str(), objectInSentence(object).c_str());
    return true;
}

DropPoint dropPixel(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                    int framebufferHeight)
{
    // A window without width or height gets scale 1 instead of a division by zero.
    const double sx = windowWidth > 0 ? double(framebufferWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? double(framebufferHeight) / windowHeight : 1.0;
    DropPoint point;
    point.x = static_cast<int>(std::floor(x * sx));
    // Window y counts down and framebuffer y up: with a 600 high window on a 1200 high
    // framebuffer, y = 20 gives 1199 - 40 = 1159, and y = 0 the top row, 1199.
    point.y = framebufferHeight - 1 - static_cast<int>(std::floor(y * sy));
    point.known = true;
    return point;
}

bool openDroppedFile(const std::string& path, const DropPoint& point)
{
    // Counted before the outcome is known, so a refused file counts as a change too.
    noteSceneChange();
    for (const Opener& opener : openers)
        if (endsWith(path, opener.extension)) return opener.open(path, point);
    // Reached only when no ending matched; an opener that fails returns its own false above.
    printRefusal(displayName(path) + ": cannot open this kind of file");
    return false;
}

void onFileDrop(GLFWwindow* window, int count, const char** paths)
{
    noteSceneChange();
    DropPoint point;
    if (window) {
        double x = 0.0, y = 0.0;
        int width = 0, height = 0, fbWidth = 0, fbHeight = 0;
        glfwGetCursorPos(window, &x, &y);
        glfwGetWindowSize(window, &width, &height);
        glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
        point = dropPixel(x, y, width, height, fbWidth, fbHeight);
    }
    // Every file gets the same point, and a refused one does not stop those after it.
    for (int i = 0; i < count; i++)
        if (paths[i]) openDroppedFile(paths[i], point);
}
