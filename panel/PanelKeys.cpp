// The panel's "Keys" section: the key and mouse table.
#include "panel/PanelKeys.h"

#include <imgui.h>

#include <iterator>

namespace {

#ifdef __EMSCRIPTEN__
// Holds the text of the key and pointer actions in one array and draws it as a two-column table
// under a collapsible header. The build fixes inBrowser, and perBuild uses it to pick the wording
// of the rows that act differently in a page and in a window; the other rows read the same in
// both. The drawing walks that array afresh on each call and keeps no state of its own here, so a
// row added to the array shows up without a change to the drawing code.
constexpr bool inBrowser = true;
#else
constexpr bool inBrowser = false;
#endif

// The words of a row that does something else in the page than in the window.
constexpr const char* perBuild(const char* desktop, const char* browser) { return inBrowser ? browser : desktop; }

}  // namespace

// The panel's font has Latin-1 only: arrows are written out.
const PanelKey panelKeys[] = {
    {"Left / Right", "turn the view about the vertical axis (wraps around)"},
    {"Up / Down", "tilt the view up or down (stops just short of straight above or below)"},
    {"Home / End", "move closer / farther (from 14 to 79 units from the centre)"},
    {"W", "wireframe on / off"},
    {"C", "back-face culling on / off (off: the back wall also shows from behind)"},
    {"Shift+M / M", "raise / lower the mesh resolution of the ripple disc, spheres and cylinder (3 to 80)"},
    {"R", "stop / restart the floor's animation"},
    {"Shift+F / F", "animation faster / slower (by a factor of 1.41 a press)"},
    {"Q", "hide / show the demo's objects (the floor, the wall, the light balls and your model stay)"},
    {"E", "emissive light on / off (off: the light balls turn black)"},
    {"A", "ambient light on / off"},
    {"D", "diffuse light on / off"},
    {"S", "specular highlights on / off"},
    {"V", "local viewer on / off (highlights computed from the true eye position)"},
    {"1, 2, 3, 4", "light 1, 2, 3, 4 of this panel on / off (its ball goes with it)"},
    {"F1", "show / hide this panel"},
    {"P", perBuild("save the picture as litscene-YYYYMMDD-HHMMSS.bmp in the working directory",
                   "download the picture as litscene-YYYYMMDD-HHMMSS.bmp")},
    {"Ctrl+S", perBuild("save the setup as litscene-setup-YYYYMMDD-HHMMSS.json in the working directory",
                        "download the setup as litscene-setup-YYYYMMDD-HHMMSS.json")},
    {"F5", perBuild("read LumaKit.glsl and MyShadersDemo.glsl again and rebuild both programs (a save "
                    "does it too, while \"Reload when the files change\" is ticked)",
                    "rebuild both programs from the text in the page's shader editor")},
    {"Escape", perBuild("quit; while a number is typed or a pop-up is open, cancel or close it first",
                        "while a number is typed or a pop-up is open, cancel or close it; otherwise "
                        "nothing (the page goes on)")},
    {"left-drag", "turn the view: across and up/down, a quarter of a degree per pixel"},
    {"wheel", "one notch up (away from you): one unit closer; down (towards you): one unit farther"},
    {"right-click", perBuild("on the scene, with this panel open: inspect the pixel (the Pixel section)",
                             "on the picture, with this panel open: inspect the pixel (the Pixel section; a "
                             "long press on a touch screen)")},
    {"double-click", "on a number of this panel: type a value (Ctrl+click too)"},
    {"drop a file", perBuild("onto the window: a setup (.json) is loaded, a model (.obj) shown, a picture "
                             "(.bmp, .png, .jpg) becomes the texture of the object under it",
                             "onto the picture: a setup (.json) is loaded, a model (.obj) shown, a picture "
                             "(.bmp, .png, .jpg) becomes the texture of the object under it")},
};
// Counted from the array itself, so it stays right when rows are added or removed.
const int panelKeyCount = static_cast<int>(std::size(panelKeys));

void keysSection()
{
    // A collapsing header pushes nothing on ImGui's tree stack, so neither way out of here needs a
    // TreePop.
    if (!ImGui::CollapsingHeader("Keys")) return;
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV;
    // EndTable may only be called when BeginTable gave true, hence the return before it.
    if (!ImGui::BeginTable("keys", 2, flags)) return;
    // With no width given, a fixed column fits its contents: here the longest input name.
    ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthFixed);
    // The width follows the font, so the text wraps at about the same words at any panel scale: a
    // 13 pixel font gives 195 pixels, a 26 pixel one 390.
    ImGui::TableSetupColumn("effect", ImGuiTableColumnFlags_WidthFixed, ImGui::GetFontSize() * 15.0f);
    for (const PanelKey& k : panelKeys) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(k.input);
        ImGui::TableNextColumn();
        // Position 0 wraps at the right edge of the column. Without it a long effect would run on
        // in one line and be cut off at the column's fixed width.
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(k.effect);
        // Popped in each row, to keep ImGui's wrap stack balanced and the key column unwrapped.
        ImGui::PopTextWrapPos();
    }
    ImGui::EndTable();
}
