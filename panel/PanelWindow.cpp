// The contents of the lighting panel's window: every control goes through PanelEdits.
#include "panel/PanelWindow.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "render/SharedState.h"
#include "panel/NumericFields.h"
#include "panel/PanelEdits.h"
#include "panel/ShaderPane.h"
#include "scene/SceneControls.h"
#include "scene/SceneLights.h"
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

void globalSwitch(const char* label, GlobalSwitch which, bool value)
{
    if (ImGui::Checkbox(label, &value)) editGlobalSwitch(which, value);
}

void globalSection()
{
    if (!ImGui::CollapsingHeader("Global lighting", ImGuiTreeNodeFlags_DefaultOpen)) return;
    globalSwitch("emissive", GlobalSwitch::Emissive, globalLighting.EnableEmissive);
    ImGui::SameLine();
    globalSwitch("ambient", GlobalSwitch::Ambient, globalLighting.EnableAmbient);
    ImGui::SameLine();
    globalSwitch("diffuse", GlobalSwitch::Diffuse, globalLighting.EnableDiffuse);
    globalSwitch("specular", GlobalSwitch::Specular, globalLighting.EnableSpecular);
    ImGui::SameLine();
    globalSwitch("local viewer", GlobalSwitch::LocalViewer, globalLighting.LocalViewer);
    Floats3 ambient = toFloats(globalLighting.GlobalAmbientColor);
    if (ImGui::ColorEdit3("global ambient", ambient.v, colourFlags)) editGlobalAmbient(toVec3(ambient));
}

void lightColour(int light, const char* label, LightColour which, const Vec3& colour)
{
    Floats3 c = toFloats(colour);
    if (ImGui::ColorEdit3(label, c.v, colourFlags)) editLightColour(light, which, toVec3(c));
}

void lightSection(int i, const char* title)
{
    if (!ImGui::CollapsingHeader(title)) return;
    ImGui::PushID(i);
    phLightData& light = sceneLights[i];
    bool on = light.IsEnabled;
    if (ImGui::Checkbox("on", &on)) editLightEnabled(i, on);
    ImGui::SameLine();
    bool attenuated = light.IsAttenuated;
    if (ImGui::Checkbox("attenuated", &attenuated)) editLightAttenuated(i, attenuated);

    const LightKind kind = sceneLightTable[i].kind;
    if (kind != LightKind::Directional) {
        Floats3 position = toFloats(lightWorldPosition(i));
        if (ImGui::DragFloat3("position", position.v, 0.05f, -panelPositionLimit, panelPositionLimit))
            editLightPosition(i, toVec3(position));
    }
    lightColour(i, "ambient", LightColour::Ambient, light.AmbientColor);
    lightColour(i, "diffuse", LightColour::Diffuse, light.DiffuseColor);
    lightColour(i, "specular", LightColour::Specular, light.SpecularColor);

    // A directional light is never attenuated: it is at infinity.
    if (kind != LightKind::Directional) {
        PanelAttenuation a = lightAttenuation(i);
        bool changed = ImGui::DragFloat("constant", &a.constant, 0.01f, 0.0f, panelMaxAttenuation);
        changed |= ImGui::DragFloat("linear", &a.linear, 0.005f, 0.0f, panelMaxAttenuation);
        changed |= ImGui::DragFloat("quadratic", &a.quadratic, 0.001f, 0.0f, panelMaxAttenuation, "%.4f");
        if (changed) editLightAttenuation(i, a);
    }

    if (kind != LightKind::Point) {
        Floats3 direction = toFloats(lightWorldDirection(i));
        if (ImGui::DragFloat3("direction", direction.v, 0.01f, -1.0f, 1.0f))
            editLightDirection(i, toVec3(direction));
    }
    if (kind == LightKind::Spot) {
        float degrees = static_cast<float>(panelSpotCutoffDegrees(light.SpotCosCutoff));
        if (sliderFloat("cut-off (deg)", &degrees, 0.0f, static_cast<float>(panelMaxSpotCutoffDegrees), "%.2f"))
            editSpotCutoffDegrees(i, degrees);
        float exponent = light.SpotExponent;
        if (sliderFloat("exponent", &exponent, 0.0f, panelMaxExponent, "%.2f", logSlider))
            editSpotExponent(i, exponent);
    }
    ImGui::PopID();
}

void materialColour(phMaterialData& m, const char* label, MaterialColour which, const Vec3& colour)
{
    Floats3 c = toFloats(colour);
    if (ImGui::ColorEdit3(label, c.v, colourFlags)) editMaterialColour(m, which, toVec3(c));
}

void materialSection(phMaterialData& m, const char* title, const char* note)
{
    if (!ImGui::CollapsingHeader(title)) return;
    ImGui::PushID(title);
    if (note) ImGui::TextDisabled("%s", note);
    materialColour(m, "emissive", MaterialColour::Emissive, m.EmissiveColor);
    materialColour(m, "ambient", MaterialColour::Ambient, m.AmbientColor);
    materialColour(m, "diffuse", MaterialColour::Diffuse, m.DiffuseColor);
    materialColour(m, "specular", MaterialColour::Specular, m.SpecularColor);
    float shininess = m.SpecularExponent;
    if (sliderFloat("shininess", &shininess, 0.0f, panelMaxExponent, "%.1f", logSlider))
        editMaterialShininess(m, shininess);
    ImGui::PopID();
}

void sceneSection()
{
    if (!ImGui::CollapsingHeader("Scene")) return;
    int n = meshResolution;
    if (sliderInt("mesh resolution", &n, minMeshResolution, maxMeshResolution))
        editMeshResolution(n);
    bool run = runAnimation;
    double rate = animationRate;
    if (sliderDouble("animation rate", &rate, minAnimationRate, maxAnimationRate, "%.3g", logSlider))
        editAnimationRate(rate);
    if (ImGui::Checkbox("animation", &run)) editAnimationRun(run);
    ImGui::SameLine();
    bool wire = wireframeMode;
    if (ImGui::Checkbox("wireframe", &wire)) editWireframe(wire);
    bool cull = cullBackFaces;
    if (ImGui::Checkbox("culling", &cull)) editCulling(cull);
    ImGui::SameLine();
    bool hide = hideSceneObjects;
    if (ImGui::Checkbox("hide objects", &hide)) editHideObjects(hide);
}

void shaderSection()
{
    if (!ImGui::CollapsingHeader("Shaders", ImGuiTreeNodeFlags_DefaultOpen)) return;
    // The same reload as F5; the pane shows the latest one, whichever started it.
    if (ImGui::Button("Reload shaders")) reloadShaderPrograms();
    // On success its messages begin with the line that names the files read.
    const ShaderReloadResult& last = lastShaderReloadResult();
    if (!last.messages.empty()) shaderMessagesPane(last);
}

const char* const windowTitle = "Lighting (F1)";
const ImVec4 failureColour(1.0f, 0.35f, 0.3f, 1.0f);

}  // namespace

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
    ImVec2 pos(8.0f, 8.0f);
    if (const ImGuiWindow* w = ImGui::FindWindowByName(windowTitle)) {
        const PanelPlace place = keepPanelReachable(PanelPlace{w->Pos.x, w->Pos.y, w->Size.x}, display.x, display.y,
                                                    ImGui::GetFrameHeight());
        pos = ImVec2(place.x, place.y);
        if (pos.x != w->Pos.x || pos.y != w->Pos.y) ImGui::SetNextWindowPos(pos);
    } else {
        ImGui::SetNextWindowPos(pos);
    }
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                        ImVec2(FLT_MAX, std::max(ImGui::GetFrameHeight(), display.y - pos.y)));
    // The window is as large as what is open in it: every frame pays for the pixels it covers.
    if (!ImGui::Begin(windowTitle, &keepOpen, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::End();
        return;
    }
    ImGui::PushItemWidth(170.0f);
    if (shaderReloadFailed(lastShaderReloadResult()))
        ImGui::TextColored(failureColour, "Shader reload failed: see \"Shaders\" below.");
    const double drawMs = info.drawSeconds * 1000.0;
    ImGui::Text("%.2f ms to draw, %.1f fps", drawMs, info.frameSeconds > 0.0 ? 1.0 / info.frameSeconds : 0.0);
    ImGui::TextUnformatted(info.renderer.c_str());
    // Desktop GL versions start with the number, OpenGL ES ones (WebGL) with "OpenGL ES".
    const bool named = info.glVersion.rfind("OpenGL", 0) == 0;
    ImGui::Text("%s%s", named ? "" : "OpenGL ", info.glVersion.c_str());
    globalSection();
    for (int i = 0; i < sceneLightCount(); i++) lightSection(i, sceneLightTitle(i).c_str());
    materialSection(floorMaterial, "Floor material", nullptr);
    materialSection(wallMaterial, "Wall material", "also the disc, spheres and cylinder");
    sceneSection();
    shaderSection();
    ImGui::PopItemWidth();
    ImGui::End();
}
