// The key table: every key of the program, in the order the key lists show them.
#include "keys/KeyTable.h"

#include <GLFW/glfw3.h>

#include <iterator>

namespace {

// A row with no modifier bits passes findKeyRow's test whatever is held, so the arrow keys still
// turn the view with Shift down.
constexpr int none = 0;
constexpr int shift = GLFW_MOD_SHIFT;
constexpr int ctrl = GLFW_MOD_CONTROL;
using C = KeyCommand;

// A key that is part of the line above: no words of its own.
constexpr KeyRow same(int key, int modifiers, KeyCommand action)
{
    // The null effect makes keyLines skip the row, while findKeyRow still finds it by its key. The
    // false lets the action run on key repeats too.
    return {key, modifiers, action, false, nullptr, nullptr, nullptr};
}

}  // namespace

// Order matters for the lists: a row made by same, or one with a null help such as A, D and S,
// must come directly after the row whose line it joins. For lookup, order counts only between rows
// of one key that ask for equally many modifiers. M, F and S each have two rows that differ in
// their modifiers. The keys 1 to 4 share one action, so whoever handles it has to look at the key
// to know which light is meant.
const KeyRow keyRows[] = {
    {GLFW_KEY_LEFT, none, C::TurnLeft, false, "Left / Right", "turn the view about the vertical axis",
     "turn the view about the vertical axis (wraps around)"},
    same(GLFW_KEY_RIGHT, none, C::TurnRight),
    {GLFW_KEY_UP, none, C::TiltUp, false, "Up / Down", "tilt the view up or down",
     "tilt the view up or down (stops just short of straight above or below)"},
    same(GLFW_KEY_DOWN, none, C::TiltDown),
    {GLFW_KEY_HOME, none, C::Closer, false, "Home / End", "move closer / farther",
     "move closer / farther (from 14 to 79 units from the centre)"},
    same(GLFW_KEY_END, none, C::Farther),
    {GLFW_KEY_W, none, C::Wireframe, false, "W", "wireframe on / off", "wireframe on / off"},
    {GLFW_KEY_C, none, C::CullBackFaces, false, "C", "back-face culling on / off",
     "back-face culling on / off (off: the back wall also shows from behind)"},
    {GLFW_KEY_M, shift, C::MeshFiner, false, "Shift+M / M", "raise / lower the mesh resolution",
     "raise / lower the mesh resolution of the ripple disc, spheres and cylinder (3 to 80)"},
    same(GLFW_KEY_M, none, C::MeshCoarser),
    {GLFW_KEY_R, none, C::RunAnimation, false, "R", "stop / restart the floor's animation",
     "stop / restart the floor's animation"},
    {GLFW_KEY_F, shift, C::Faster, false, "Shift+F / F", "animation faster / slower",
     "animation faster / slower (by a factor of 1.41 a press)"},
    same(GLFW_KEY_F, none, C::Slower),
    {GLFW_KEY_Q, none, C::HideObjects, false, "Q", "hide / show everything but the floor, the wall and the light balls",
     "hide / show the demo's objects (the floor, the wall, the light balls and your model stay)"},
    {GLFW_KEY_E, none, C::Emissive, false, "E", "emissive, ambient, diffuse, specular light on / off",
     "emissive light on / off (off: the light balls turn black)"},
    {GLFW_KEY_A, none, C::Ambient, false, "A", nullptr, "ambient light on / off"},
    {GLFW_KEY_D, none, C::Diffuse, false, "D", nullptr, "diffuse light on / off"},
    {GLFW_KEY_S, none, C::Specular, false, "S", nullptr, "specular highlights on / off"},
    {GLFW_KEY_V, none, C::LocalViewer, false, "V", "local viewer on / off",
     "local viewer on / off (highlights computed from the true eye position)"},
    {GLFW_KEY_1, none, C::Light, false, "1, 2, 3, 4", "lights 1 to 4 on / off",
     "light 1, 2, 3, 4 of the lighting panel on / off (its ball goes with it)"},
    same(GLFW_KEY_2, none, C::Light),
    same(GLFW_KEY_3, none, C::Light),
    same(GLFW_KEY_4, none, C::Light),
    {GLFW_KEY_F1, none, C::Panel, true, "F1", "show / hide the lighting panel", "show / hide the lighting panel"},
    // A picture, a setup and a rebuild once a press: holding the key down does not repeat them.
    {GLFW_KEY_P, none, C::Screenshot, true, "P", "save the picture as litscene-YYYYMMDD-HHMMSS.bmp",
     perBuild("save the picture as litscene-YYYYMMDD-HHMMSS.bmp in the working directory",
              "download the picture as litscene-YYYYMMDD-HHMMSS.bmp")},
    {GLFW_KEY_S, ctrl, C::SaveSetup, true, "Ctrl+S", "save the setup as litscene-setup-YYYYMMDD-HHMMSS.json",
     perBuild("save the setup as litscene-setup-YYYYMMDD-HHMMSS.json in the working directory",
              "download the setup as litscene-setup-YYYYMMDD-HHMMSS.json")},
    {GLFW_KEY_F5, none, C::ReloadShaders, true, "F5",
     "read the shader files again and rebuild the programs (saving\neither file does it too)",
     perBuild("read LumaKit.glsl and MyShadersDemo.glsl again and rebuild both programs (a save does it too, "
              "while \"Reload when the files change\" is ticked)",
              "rebuild both programs from the text in the page's shader editor")},
    {GLFW_KEY_ESCAPE, none, C::Quit, false, "Escape", "quit",
     perBuild("quit; while a number is typed or a pop-up is open, cancel or close it first",
              "while a number is typed or a pop-up is open, cancel or close it; otherwise nothing (the page goes "
              "on)")},
};
// Counted here because the header declares the array without a size, so std::size works only where
// the rows are defined. It counts rows, not lines of text: rows with a null effect are included.
const std::size_t keyRowCount = std::size(keyRows);

namespace {

// Each pass clears the lowest set bit, so the loop runs once per set bit: 6 (110) becomes 4 (100),
// then 0, giving 2. Zero gives 0.
int bitCount(int bits)
{
    int n = 0;
    for (; bits != 0; bits &= bits - 1) n++;
    return n;
}

}  // namespace

// Looks through the whole table rather than stopping at the first match, since a later row of the
// same key may ask for more modifiers. S with Ctrl held matches the plain S row first, then the
// Ctrl+S row, and the latter wins.
const KeyRow* findKeyRow(int key, int modifiers)
{
    const KeyRow* best = nullptr;
    for (const KeyRow& row : keyRows) {
        // The mask leaves the bits the row needs that are not held; one such bit rules the row
        // out. With Shift (1) held, the Ctrl+S row gives 2 & ~1 = 2 and is skipped, while the
        // plain S row gives 0 and stays. Extra held bits do not count against a row.
        if (row.key != key || (row.modifiers & ~modifiers) != 0) continue;
        // Strictly more bits are needed to replace the best row, so on a tie the earlier row in
        // the table stays.
        if (!best || bitCount(row.modifiers) > bitCount(best->modifiers)) best = &row;
    }
    // Points into the static table, so the caller may keep it and must not delete it.
    return best;
}
