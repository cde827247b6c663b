// The objects a picture can go on, for the page's Open: their names, the one under a canvas
// pixel, and a picture opened on a chosen one.
#include <GL/glew.h>
#include <emscripten.h>

#include "app/FileDrop.h"
#include "app/ViewProjection.h"
#include "render/ChangeCount.h"
#include "render/SharedState.h"
#include "scene/ObjectPick.h"
#include "scene/SceneObjects.h"

namespace {

// Every drawn row but the floor, whose pattern is procedural, takes a picture.
bool takesPicture(int row) { return row >= 0 && row < objectTableRows && row != floorObject && sceneObjectDrawn(row); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int litscene_object_rows() { return objectTableRows; }

// The row's name ("back wall", "Earth", ...), or "" for a row that takes no picture now.
EMSCRIPTEN_KEEPALIVE const char* litscene_object_name(int row) { return takesPicture(row) ? sceneObjects[row].name : ""; }

// The row drawn at canvas pixel (x, y) from the top left, or -1 (empty space, the floor, off
// the canvas).
EMSCRIPTEN_KEEPALIVE int litscene_object_at(int x, int y)
{
    noteSceneChange();
    const DropPoint point = dropPixel(x + 0.5, y + 0.5, windowWidth, windowHeight, windowWidth, windowHeight);
    if (x < 0 || y < 0 || x >= windowWidth || y >= windowHeight) return -1;
    const int row = pickSceneObject(projMatrix, point.x, point.y, windowWidth, windowHeight);
    return takesPicture(row) ? row : -1;
}

// The picture the page wrote at path becomes the texture of row `row`.
EMSCRIPTEN_KEEPALIVE int litscene_open_picture_on(const char* path, int row)
{
    noteSceneChange();
    return path && openPictureOn(path, row) ? 1 : 0;
}

}  // extern "C"
