// The contents of the lighting panel's window: every control goes through PanelEdits.
#include "panel/PanelWindow.h"
#include "resets/ResetRegistry.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "render/SharedState.h"
#include "panel/NumericFields.h"
#include "panel/PanelEdits.h"
#include "panel/PanelKeys.h"
#include "panel/PanelScale.h"
#include "panel/PanelModelSection.h"
#include "panel/PanelSetupSection.h"
#include "panel/ShaderPane.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "scene/ShaderReload.h"

namespace {

const ImGuiColorEditFlags colourFlags = ImGuiColorEditFlags_Float;
const ImGuiSliderFlags logSlider = ImGuiSliderFlags_Logarithmic | ImGuiSliderFlags_NoRoundToFormat;

struct Floats3 {
    float v[3];
};

Floats3 toFloats(const Vec3& c)
{
    return Floats3{{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)}};
}

Vec3 toVec3(const Floats3& f) { return Vec3(f.v[0], f.v[1], f.v[2]); }

// A tooltip on the item just drawn, wrapped to a readable width. It replaces the one a colour
// swatch shows by itself.
void tip(const char* text)
{
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    ImGui::BeginTooltipEx(ImGuiTooltipFlags_OverridePreviousTooltip, ImGuiWindowFlags_None);
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

void globalSwitch(const char* label, GlobalSwitch which, bool value, const char* help)
{
    if (ImGui::Checkbox(label, &value)) editGlobalSwitch(which, value);
    tip(help);
}

void globalSection()
{
    const bool open = ImGui::CollapsingHeader("Global lighting", ImGuiTreeNodeFlags_DefaultOpen);
    tip("colour = emissive + global ambient x ambient + the sum over the lights of attenuation x spot "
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
    Floats3 ambient = toFloats(globalLighting.GlobalAmbientColor);
    if (ImGui::ColorEdit3("global ambient", ambient.v, colourFlags)) editGlobalAmbient(toVec3(ambient));
    tip("Light that is everywhere, from no light at all: global ambient x material ambient is added to "
        "every point.");
}

void lightColour(int light, const char* label, LightColour which, const Vec3& colour, const char* help)
{
    Floats3 c = toFloats(colour);
    if (ImGui::ColorEdit3(label, c.v, colourFlags)) editLightColour(light, which, toVec3(c));
    tip(help);
}

const LightKind lightKinds[] = {LightKind::Point, LightKind::Directional, LightKind::Spot};

const char* const kindHelp =
    "point: light from a position, in every direction. directional: parallel light from infinitely "
    "far away, along a direction; it has no position and is never attenuated. spot: a point light "
    "confined to a cone about its direction.";

// Which light sections are open, by place in the table: the title changes with the kind, and
// the lights after a removed one move up, so ImGui's own state (kept by title) cannot follow.
bool lightOpen[phMaxLights] = {};
// A light just added: its section is scrolled to the top of the window when it is next drawn
// out of view.
int scrollToLight = -1;

// A change of the table is made after the sections are drawn: the sections drawn before it
// and after it then show the same lights.
struct LightChange {
    int remove = -1;
    int add = -1;  // a LightKind, or -1
};

void kindCombo(int i, LightKind kind)
{
    if (ImGui::BeginCombo("kind", lightKindName(kind))) {
        for (LightKind k : lightKinds)
            if (ImGui::Selectable(lightKindName(k), k == kind) && k != kind) editLightKind(i, k);
        ImGui::EndCombo();
    }
    tip(kindHelp);
}

void lightSection(int i, LightChange& change)
{
    ImGui::SetNextItemOpen(lightOpen[i]);
    lightOpen[i] = ImGui::CollapsingHeader(sceneLightTitle(i).c_str());
    if (scrollToLight == i) {
        if (!ImGui::IsItemVisible()) ImGui::SetScrollHereY(0.0f);
        scrollToLight = -1;
    }
    if (!lightOpen[i]) return;
    ImGui::PushID(i);
    phLightData& light = sceneLights[i];
    bool on = light.IsEnabled;
    if (ImGui::Checkbox("on", &on)) editLightEnabled(i, on);
    tip(i < 4 ? "Whether the light shines at all; keys 1 to 4 switch lights 1 to 4."
              : "Whether the light shines at all.");
    ImGui::SameLine();
    // A directional light is never attenuated: it is at infinity.
    const bool directional = sceneLightTable[i].kind == LightKind::Directional;
    bool attenuated = light.IsAttenuated;
    ImGui::BeginDisabled(directional);
    if (ImGui::Checkbox("attenuated", &attenuated)) editLightAttenuated(i, attenuated);
    ImGui::EndDisabled();
    tip("When ticked the light is divided by c + l·d + q·d², d the distance from the light to the "
        "point (the three constants below). A directional light is never attenuated.");
    ImGui::SameLine();
    if (ImGui::SmallButton("remove")) change.remove = i;
    tip("Removes this light; the lights after it move up one place, and keys 1 to 4 follow the new "
        "numbers.");

    kindCombo(i, sceneLightTable[i].kind);
    const LightKind kind = sceneLightTable[i].kind;
    if (kind != LightKind::Directional) {
        Floats3 position = toFloats(lightWorldPosition(i));
        if (ImGui::DragFloat3("position", position.v, 0.05f, -panelPositionLimit, panelPositionLimit))
            editLightPosition(i, toVec3(position));
        tip("Where the light is, in world units: the floor is 10 x 10 at y = 0 about the origin, the "
            "wall at z = -5. l, the unit vector from a point towards the light, and the distance d "
            "come from it.");
    }
    lightColour(i, "ambient", LightColour::Ambient, light.AmbientColor,
                "Adds light ambient x material ambient to every point, whatever its direction "
                "(times the attenuation and the spot factor).");
    lightColour(i, "diffuse", LightColour::Diffuse, light.DiffuseColor,
                kind == LightKind::Point
                    ? "Adds max(n·l, 0) x light diffuse x material diffuse: brightest where the surface "
                      "faces the light. Also the colour of the light's ball."
                    : "Adds max(n·l, 0) x light diffuse x material diffuse: brightest where the surface "
                      "faces the light. Also the colour of its guide lines.");
    lightColour(i, "specular", LightColour::Specular, light.SpecularColor,
                "Adds (r·v)^s x light specular x material specular, (n·h)^s with the halfway vector: "
                "the highlight.");

    // A directional light is never attenuated: it is at infinity.
    if (kind != LightKind::Directional) {
        PanelAttenuation a = lightAttenuation(i);
        bool changed = ImGui::DragFloat("constant", &a.constant, 0.01f, 0.0f, panelMaxAttenuation);
        tip("c: the light is divided by c + l·d + q·d², d the distance (when attenuated).");
        changed |= ImGui::DragFloat("linear", &a.linear, 0.005f, 0.0f, panelMaxAttenuation);
        tip("l: the light is divided by c + l·d + q·d², d the distance (when attenuated).");
        changed |= ImGui::DragFloat("quadratic", &a.quadratic, 0.001f, 0.0f, panelMaxAttenuation, "%.4f");
        tip("q: the light is divided by c + l·d + q·d², d the distance (when attenuated); q alone "
            "gives the inverse-square fall-off of a real lamp.");
        if (changed) editLightAttenuation(i, a);
    }

    if (kind != LightKind::Point) {
        Floats3 direction = toFloats(lightWorldDirection(i));
        if (ImGui::DragFloat3("direction", direction.v, 0.01f, -1.0f, 1.0f))
            editLightDirection(i, toVec3(direction));
        tip(kind == LightKind::Spot
                ? "The cone's axis, the way the light goes, in world space; its length does not matter."
                : "The way the light goes, in world space (y < 0: down); its length does not matter. "
                  "l is the opposite unit vector, the same at every point.");
    }
    if (kind == LightKind::Spot) {
        float degrees = static_cast<float>(panelSpotCutoffDegrees(light.SpotCosCutoff));
        if (sliderFloat("cut-off (deg)", &degrees, 0.0f, static_cast<float>(panelMaxSpotCutoffDegrees), "%.2f"))
            editSpotCutoffDegrees(i, degrees);
        tip("Half-angle of the cone: no light where the angle between the axis and the ray from the "
            "light to the point is larger, that is where its cosine is below cos(cut-off).");
        float exponent = light.SpotExponent;
        if (sliderFloat("exponent", &exponent, 0.0f, panelMaxExponent, "%.2f", logSlider))
            editSpotExponent(i, exponent);
        tip("Inside the cone the light is multiplied by cos(angle)^exponent, the angle from the axis: "
            "the larger, the brighter the middle against the edge.");
    }
    ImGui::PopID();
}

void addLightButton(LightChange& change)
{
    const bool full = sceneLightCount() >= phMaxLights;
    ImGui::BeginDisabled(full);
    if (ImGui::Button("Add light")) ImGui::OpenPopup("add light");
    ImGui::EndDisabled();
    const std::string most = std::to_string(phMaxLights);
    tip((full ? "There are " + most + " lights, as many as the shaders take."
              : "A point, a directional or a spot light, up to " + most + " lights in all.")
            .c_str());
    if (ImGui::BeginPopup("add light")) {
        for (LightKind k : lightKinds)
            if (ImGui::Selectable(lightKindName(k))) change.add = static_cast<int>(k);
        ImGui::EndPopup();
    }
}

void lightSections()
{
    // "Add light" above the lights, where it stays however many sections are open below.
    LightChange change;
    addLightButton(change);
    for (int i = 0; i < sceneLightCount(); i++) lightSection(i, change);
    if (change.remove >= 0 && editRemoveLight(change.remove)) {
        for (int i = change.remove; i + 1 < phMaxLights; i++) lightOpen[i] = lightOpen[i + 1];
        lightOpen[phMaxLights - 1] = false;
    }
    if (change.add >= 0) {
        const int added = editAddLight(static_cast<LightKind>(change.add));
        if (added >= 0) lightOpen[added] = true;  // its section opens, to set it at once
        scrollToLight = added;
    }
}

void materialColour(phMaterialData& m, const char* label, MaterialColour which, const Vec3& colour,
                    const char* help)
{
    Floats3 c = toFloats(colour);
    if (ImGui::ColorEdit3(label, c.v, colourFlags)) editMaterialColour(m, which, toVec3(c));
    tip(help);
}

// "back wall" as "Back wall": the object's name as a title.
std::string titleOf(const char* name)
{
    std::string title = name;
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

void materialSection(int object)
{
    if (!ImGui::TreeNode(titleOf(sceneObjects[object].name).c_str())) return;
    phMaterialData& m = sceneObjects[object].material;
    materialColour(m, "emissive", MaterialColour::Emissive, m.EmissiveColor,
                   "Added as it is, lit or not: the object glows in it.");
    materialColour(m, "ambient", MaterialColour::Ambient, m.AmbientColor,
                   "Multiplies the global ambient and each light's ambient colour.");
    materialColour(m, "diffuse", MaterialColour::Diffuse, m.DiffuseColor,
                   "Multiplies max(n·l, 0) x light diffuse: the matte colour.");
    materialColour(m, "specular", MaterialColour::Specular, m.SpecularColor,
                   "Multiplies (r·v)^s x light specular: the colour of the highlights.");
    float shininess = m.SpecularExponent;
    if (sliderFloat("shininess", &shininess, 0.0f, panelMaxExponent, "%.1f", logSlider))
        editMaterialShininess(m, shininess);
    tip("The exponent s in (r·v)^s, or (n·h)^s: the larger, the smaller and sharper the highlight.");
    bool twoSided = m.MaterialFlag;
    if (ImGui::Checkbox("two-sided lighting", &twoSided)) editMaterialTwoSided(m, twoSided);
    tip("Where the back of a surface is seen, its normal n is turned round before the lighting, so that "
        "the back is lit by the lights on its own side; without it the back shows the front's light. "
        "Back faces show with culling off (key C).");
    ImGui::SameLine();
    if (ImGui::SmallButton("copy to all")) editCopyMaterialToAll(object);
    tip("Gives every object this material.");
    ImGui::TreePop();
}

void materialSections()
{
    const bool open = ImGui::CollapsingHeader("Materials");
    tip("Each object's own material. On a textured object the texture colour multiplies the "
        "emissive, ambient and diffuse terms; the specular term is added afterwards.");
    if (!open) return;
    for (int object = 0; object < sceneObjectCount; object++) {
        ImGui::PushID(object);
        materialSection(object);
        ImGui::PopID();
    }
}

void sceneSection()
{
    if (!ImGui::CollapsingHeader("Scene")) return;
    int n = meshResolution;
    if (sliderInt("mesh resolution", &n, minMeshResolution, maxMeshResolution))
        editMeshResolution(n);
    tip("Slices and stacks of the ripple disc, the spheres and the cylinder (keys M and Shift+M). The "
        "lighting is computed per pixel, so even a coarse mesh has round highlights.");
    bool run = runAnimation;
    double rate = animationRate;
    if (sliderDouble("animation rate", &rate, minAnimationRate, maxAnimationRate, "%.3g", logSlider))
        editAnimationRate(rate);
    tip("How far the floor's pattern moves each frame (keys F and Shift+F).");
    if (ImGui::Checkbox("animation", &run)) editAnimationRun(run);
    tip("The floor's moving pattern runs or stands still (key R).");
    ImGui::SameLine();
    bool wire = wireframeMode;
    if (ImGui::Checkbox("wireframe", &wire)) editWireframe(wire);
    tip("Only the edges of the triangles are drawn (key W).");
    bool cull = cullBackFaces;
    if (ImGui::Checkbox("culling", &cull)) editCulling(cull);
    tip("Triangles seen from behind are not drawn (key C); off, the back of the wall shows too.");
    ImGui::SameLine();
    bool hide = hideSceneObjects;
    if (ImGui::Checkbox("hide objects", &hide)) editHideObjects(hide);
    tip("Everything but the floor, the wall and the light balls goes (key Q).");
}

void shaderSection()
{
    if (!ImGui::CollapsingHeader("Shaders", ImGuiTreeNodeFlags_DefaultOpen)) return;
    // The same reload as F5; the pane shows the latest one, whichever started it.
    if (ImGui::Button("Reload shaders")) reloadShaderPrograms();
    tip("Reads LumaKit.glsl and MyShadersDemo.glsl again and rebuilds both programs, as F5 does.");
#ifndef __EMSCRIPTEN__
    ImGui::Checkbox("Reload when the files change", &reloadShadersOnSave);
    tip("Each time LumaKit.glsl or MyShadersDemo.glsl is saved, both programs are rebuilt as F5 "
        "rebuilds them, within half a second; a file that does not build leaves the running programs "
        "drawing, with its messages below.");
#endif
    // On success its messages begin with the line that names the files read; at start, only
    // what went wrong is shown.
    const ShaderReloadResult& last = lastShaderReloadResult();
    if (!last.messages.empty()) shaderMessagesPane(last);
}

const char* const windowTitle = "Lighting (F1)";
const ImVec4 failureColour(1.0f, 0.35f, 0.3f, 1.0f);

}  // namespace

void resetPanelWindow()
{
    for (bool& open : lightOpen) open = false;
    scrollToLight = -1;
}

PanelPlace keepPanelReachable(PanelPlace window, float displayWidth, float displayHeight, float titleHeight)
{
    const float right = std::max(0.0f, displayWidth - window.width);
    const float bottom = std::max(0.0f, displayHeight - titleHeight);
    window.x = std::min(std::max(window.x, 0.0f), right);
    window.y = std::min(std::max(window.y, 0.0f), bottom);
    return window;
}

void drawPanelWindow(PanelInfo& info, bool& keepOpen)
{
    // Within the display on every resize: the title bar and its close button stay in reach,
    // and the window is no taller than the display below it (it scrolls instead).
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImVec2 pos(8.0f * panelScale(), 8.0f * panelScale());
    if (const ImGuiWindow* w = ImGui::FindWindowByName(windowTitle)) {
        const PanelPlace place = keepPanelReachable(PanelPlace{w->Pos.x, w->Pos.y, w->Size.x}, display.x, display.y,
                                                    ImGui::GetFrameHeight());
        pos = ImVec2(place.x, place.y);
        if (pos.x != w->Pos.x || pos.y != w->Pos.y) ImGui::SetNextWindowPos(pos);
    } else {
        ImGui::SetNextWindowPos(pos);
    }
    // No wider than the display right of it either, so that the close button stays in reach
    // on a narrow one (a phone's picture): the widest lines are clipped instead.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                        ImVec2(std::max(ImGui::GetFrameHeight(), display.x - pos.x),
                                               std::max(ImGui::GetFrameHeight(), display.y - pos.y)));
    // The window is as large as what is open in it: every frame pays for the pixels it covers.
    if (!ImGui::Begin(windowTitle, &keepOpen, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::End();
        return;
    }
    ImGui::PushItemWidth(170.0f * panelScale());
    if (shaderReloadFailed(lastShaderReloadResult()))
        ImGui::TextColored(failureColour, "%s", shaderFailureLine(lastShaderReloadResult()));
    const double drawMs = info.drawSeconds * 1000.0;
    ImGui::Text("%.2f ms to draw, %.1f fps", drawMs, info.frameSeconds > 0.0 ? 1.0 / info.frameSeconds : 0.0);
    ImGui::TextUnformatted(info.renderer.c_str());
    // Desktop GL versions start with the number, OpenGL ES ones (WebGL) with "OpenGL ES".
    const bool named = info.glVersion.rfind("OpenGL", 0) == 0;
    ImGui::Text("%s%s", named ? "" : "OpenGL ", info.glVersion.c_str());
    globalSection();
    lightSections();
    materialSections();
    sceneSection();
    modelSection();
    setupSection();
    shaderSection();
    keysSection();
    ImGui::PopItemWidth();
    ImGui::End();
}

namespace {
const ResetRegistration registration("panel/PanelWindow", resetPanelWindow);
}
