// The mouse, touch and drop rows shown after the keys.
#include "keys/PointerRows.h"

#include <iterator>

#include "keys/KeyTable.h"

// A row that does not apply to a build stays in the array with a null effect, as the pinch row
// does on the desktop. Code that walks the rows must test effect before using it as text; keyLines
// does so and drops the row.
const PointerRow pointerRows[] = {
    {"left-drag", "turn the view: across and up/down, a quarter of a degree per pixel"},
    {"wheel", "one notch up (away from you): one unit closer; down (towards you): one unit farther"},
    {"right-click", perBuild("on the scene, with the lighting panel open: inspect the pixel (the Pixel section)",
                             "on the picture, with the lighting panel open: inspect the pixel (the Pixel "
                             "section; a long press on a touch screen)")},
    {"one finger / pinch", perBuild(nullptr, "on a touch screen: turn the view / move closer or farther")},
    {"double-click", "on a number of the lighting panel: type a value (Ctrl+click too)"},
    {"drop a file",
     perBuild("onto the window: a setup (.json) is loaded, a model (.obj) shown, a picture (.bmp, .png, .jpg) "
              "becomes the texture of the object under it",
              "onto the picture: a setup (.json) is loaded, a model (.obj) shown, a picture (.bmp, .png, .jpg) "
              "becomes the texture of the object under it")},
};
// The same in both builds, since rows with a null effect count too; it can exceed the number of
// pointer lines shown.
const std::size_t pointerRowCount = std::size(pointerRows);
