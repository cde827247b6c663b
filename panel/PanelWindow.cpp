// The contents of the lighting panel's window: every control goes through the scene's edits (SceneEdits).
#include "panel/PanelWindow.h"
#include "resets/ResetRegistry.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "render/SharedState.h"
#include "panel/NumericFields.h"
#include "panel/PanelDisplaySection.h"
#include "panel/PanelItemPlaces.h"
#include "scene/SceneEdits.h"
#include "panel/PanelControls.h"
#include "panel/PanelKeys.h"
#include "panel/PanelLightsSection.h"
#include "panel/PanelMaterialsSection.h"
#include "panel/PanelScale.h"
#include "panel/PanelModelSection.h"
#include "panel/PanelPixelSection.h"
#include "panel/PanelSetupSection.h"
#include "panel/ShaderPane.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "scene/ShaderReload.h"

namespace {

// The checkbox works on value, a copy, so the lighting record itself is not written here. Checkbox
// returns true only in the frame of the click, and only then does the new value go to
// editGlobalSwitch.
void globalSwitch(const char* label, GlobalSwitch which, bool value, const char* help)
{
    if (ImGui::Checkbox(label, &value)) editGlobalSwitch(which, value);
    panelTip(help);
}

// Six switches in three rows (three, two, one), then the global ambient colour. Each SameLine
// joins the next checkbox to the one before it.
void globalSection()
{
    const bool open = ImGui::CollapsingHeader("Global lighting", ImGuiTreeNodeFlags_DefaultOpen);
    // Asked for before the early return, so that the header has its help while the section is
    // folded too.
    panelTip("colour = emissive + global ambient x ambient + the sum over the lights of attenuation x spot "
        "factor x (ambient + diffuse + specular term), each term a light colour times the material's.");
    if (!open) return;
    globalSwitch("emissive", GlobalSwitch::Emissive, globalLighting.EnableEmissive,
                 "The emissive term (key E): each material's emissive colour is added as it is, lit or "
                 "not. colour = emissive + ambient + diffuse + specular terms.");
    ImGui::SameLine();
    globalSwitch("ambient", GlobalSwitch::Ambient, globalLighting.EnableAmbient,
                 "The ambient terms (key A): global ambient x material ambient, and each light's ambient "
                 "x material ambient.");
    ImGui::SameLine();
    globalSwitch("diffuse", GlobalSwitch::Diffuse, globalLighting.EnableDiffuse,
                 "The diffuse terms (key D): max(n·l, 0) x light diffuse x material diffuse, n the "
                 "surface normal, l the unit vector towards the light.");
    globalSwitch("specular", GlobalSwitch::Specular, globalLighting.EnableSpecular,
                 "The specular terms (key S): (r·v)^s x light specular x material specular, r the "
                 "reflection of l about n, v towards the viewer, s the shininess; only where n·l > 0.");
    ImGui::SameLine();
    globalSwitch("local viewer", GlobalSwitch::LocalViewer, globalLighting.LocalViewer,
                 "Where v, the direction to the viewer, comes from (key V): on, from each point to the "
                 "eye; off, (0, 0, 1) everywhere, as if the eye were infinitely far. Only the highlights "
                 "change.");
    globalSwitch("halfway vector (Blinn-Phong)", GlobalSwitch::HalfwayVector, globalLighting.UseHalfwayVector,
                 "Blinn-Phong: the specular term is (n·h)^s with the halfway vector h = (l + v) / |l + v|, "
                 "in place of Phong's (r·v)^s. The highlights grow wider for the same shininess.");
    // ColorEdit3 changes three floats in place, so it gets a copy. It returns true in each frame
    // the colour changes, so a drag across the picker makes many edits and not one at its end.
    Floats3 ambient = toFloats(globalLighting.GlobalAmbientColor);
    if (ImGui::ColorEdit3("global ambient", ambient.v, panelColourFlags)) editGlobalAmbient(toVec3(ambient));
    panelTip("Light that is everywhere, from no light at all: global ambient x material ambient is added to "
        "every point.");
}

// Each control gets a local copy read from the scene in this very frame, and the edit is called
// only when the control reports a change. A value changed elsewhere, by a key for instance,
// therefore shows here without further work.
void sceneSection()
{
    // Without the DefaultOpen flag this section starts folded, unlike "Global lighting" and
    // "Shaders".
    if (!ImGui::CollapsingHeader("Scene")) return;
    int n = meshResolution;
    if (sliderInt("mesh resolution", &n, minMeshResolution, maxMeshResolution))
        editMeshResolution(n);
    panelTip("Slices and stacks of the ripple disc, the spheres and the cylinder (keys M and Shift+M). The "
        "lighting is computed per pixel, so even a coarse mesh has round highlights.");
    bool run = runAnimation;
    double rate = animationRate;
    // Three significant digits and not a fixed number of decimals: a rate of 0.00123 is shown in
    // full, where "%.3f" would show 0.001.
    if (sliderDouble("animation rate", &rate, minAnimationRate, maxAnimationRate, "%.3g", panelLogSlider))
        editAnimationRate(rate);
    panelTip("How far the floor's pattern moves each frame (keys F and Shift+F).");
    if (ImGui::Checkbox("animation", &run)) editAnimationRun(run);
    panelTip("The floor's moving pattern runs or stands still (key R).");
    ImGui::SameLine();
    bool wire = wireframeMode;
    if (ImGui::Checkbox("wireframe", &wire)) editWireframe(wire);
    panelTip("Only the edges of the triangles are drawn (key W).");
    bool cull = cullBackFaces;
    if (ImGui::Checkbox("culling", &cull)) editCulling(cull);
    panelTip("Triangles seen from behind are not drawn (key C); off, the back of the wall shows too.");
    ImGui::SameLine();
    bool hide = hideSceneObjects;
    if (ImGui::Checkbox("hide objects", &hide)) editHideObjects(hide);
    panelTip("Everything but the floor, the wall and the light balls goes (key Q).");
}

void shaderSection()
{
    // Open from the start, so that the messages the window's top line points to are in view unless
    // the section was folded by hand.
    if (!ImGui::CollapsingHeader("Shaders", ImGuiTreeNodeFlags_DefaultOpen)) return;
    // The same reload as F5; the pane shows the latest one, whichever started it.
    if (ImGui::Button("Reload shaders")) reloadShaderPrograms();
    panelTip("Reads LumaKit.glsl and MyShadersDemo.glsl again and rebuilds both programs, as F5 does.");
#ifndef __EMSCRIPTEN__
    // The one control here that writes its flag directly, without an edit function. The browser
    // build leaves it out.
    ImGui::Checkbox("Reload when the files change", &reloadShadersOnSave);
    notePanelItem("Reload when the files change");
    panelTip("Each time LumaKit.glsl or MyShadersDemo.glsl is saved, both programs are rebuilt as F5 "
        "rebuilds them, within half a second; a file that does not build leaves the running programs "
        "drawing, with its messages below.");
#endif
    // On success its messages begin with the line that names the files read; at start, only
    // what went wrong is shown.
    const ShaderReloadResult& last = lastShaderReloadResult();
    // A reload that succeeded can have messages too, so the test is for text and not for failure.
    if (!last.messages.empty()) shaderMessagesPane(last);
}

// ImGui identifies a window by its title: FindWindowByName and Begin must be given this same
// string, or the lookup finds nothing and the window is put back at its default place every frame.
const char* const windowTitle = "Lighting (F1)";
const ImVec4 failureColour(1.0f, 0.35f, 0.3f, 1.0f);

}  // namespace

// On a display of 800 x 600 with a title bar 20 tall, a window 300 wide at (650, 700) goes to
// (500, 580). The height of the window plays no part: only its title bar has to fit. The width is
// returned unchanged.
PanelPlace keepPanelReachable(PanelPlace window, float displayWidth, float displayHeight, float titleHeight)
{
    // Never negative: a window 300 wide on a display of 200 would otherwise get a limit of -100
    // and be pushed off the left edge. With 0 it stays at the left, and its right end is cut off.
    const float right = std::max(0.0f, displayWidth - window.width);
    const float bottom = std::max(0.0f, displayHeight - titleHeight);
    window.x = std::min(std::max(window.x, 0.0f), right);
    window.y = std::min(std::max(window.y, 0.0f), bottom);
    return window;
}

// The order matters: the position and size limits are set before Begin, since ImGui applies them
// to the next window begun. The place is worked out from the window as the last frame left it,
// because it sizes itself to its contents.
void drawPanelWindow(PanelInfo& info, bool& keepOpen)
{
    // Within the display on every resize: the title bar and its close button stay in reach,
    // and the window is no taller than the display below it (it scrolls instead).
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The place for the very first frame; once the window exists, its own position replaces this
    // one below.
    ImVec2 pos(8.0f * panelScale(), 8.0f * panelScale());
    if (const ImGuiWindow* w = ImGui::FindWindowByName(windowTitle)) {
        const PanelPlace place = keepPanelReachable(PanelPlace{w->Pos.x, w->Pos.y, w->Size.x}, display.x, display.y,
                                                    ImGui::GetFrameHeight());
        pos = ImVec2(place.x, place.y);
        // Clamping returns a coordinate within its limits bit for bit, so the exact comparison is
        // enough. A window already in reach is left where the user dragged it.
        if (pos.x != w->Pos.x || pos.y != w->Pos.y) ImGui::SetNextWindowPos(pos);
    } else {
        // No window exists before its first Begin, so there is no position to read yet.
        ImGui::SetNextWindowPos(pos);
    }
    // No wider than the display right of it either, so that the close button stays in reach
    // on a narrow one (a phone's picture): the widest lines are clipped instead.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                        ImVec2(std::max(ImGui::GetFrameHeight(), display.x - pos.x),
                                               std::max(ImGui::GetFrameHeight(), display.y - pos.y)));
    // The window is as large as what is open in it: every frame pays for the pixels it covers.
    if (!ImGui::Begin(windowTitle, &keepOpen, ImGuiWindowFlags_AlwaysAutoResize)) {
        // ImGui wants an End for each Begin, even when Begin returns false because the window is
        // folded. The item width is not pushed yet, so there is nothing to pop.
        ImGui::End();
        return;
    }
    // Holds for the controls of all the sections below, until the matching PopItemWidth.
    ImGui::PushItemWidth(170.0f * panelScale());
    if (shaderReloadFailed(lastShaderReloadResult()))
        ImGui::TextColored(failureColour, "%s", shaderFailureLine(lastShaderReloadResult()));
    const double drawMs = info.drawSeconds * 1000.0;
    // A mean of 0, as PanelInfo starts with, shows as 0.0 fps and is not divided by. A mean of
    // 0.016 s shows as 62.5 fps.
    ImGui::Text("%.2f ms to draw, %.1f fps", drawMs, info.frameSeconds > 0.0 ? 1.0 / info.frameSeconds : 0.0);
    // Printed as it is: a percent sign in the driver's text is not taken for a format.
    ImGui::TextUnformatted(info.renderer.c_str());
    // Desktop GL versions start with the number, OpenGL ES ones (WebGL) with "OpenGL ES".
    const bool named = info.glVersion.rfind("OpenGL", 0) == 0;
    // "4.6.0" becomes "OpenGL 4.6.0", while "OpenGL ES 3.0" stays as it is and does not get the
    // word twice.
    ImGui::Text("%s%s", named ? "" : "OpenGL ", info.glVersion.c_str());
    pixelSection();
    globalSection();
    lightsSection();
    materialsSection();
    sceneSection();
    displaySection();
    modelSection();
    setupSection();
    shaderSection();
    keysSection();
    ImGui::PopItemWidth();
    ImGui::End();
}

