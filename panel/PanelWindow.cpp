// The contents of the lighting panel's window: every control goes through PanelEdits.
#include "panel/PanelWindow.h"

#include <imgui.h>

#include "render/SharedState.h"
#include "panel/PanelEdits.h"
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
        if (ImGui::SliderFloat("cut-off (deg)", &degrees, 0.0f,
                               static_cast<float>(panelMaxSpotCutoffDegrees), "%.2f"))
            editSpotCutoffDegrees(i, degrees);
        float exponent = light.SpotExponent;
        if (ImGui::SliderFloat("exponent", &exponent, 0.0f, panelMaxExponent, "%.2f", logSlider))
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
    if (ImGui::SliderFloat("shininess", &shininess, 0.0f, panelMaxExponent, "%.1f", logSlider))
        editMaterialShininess(m, shininess);
    ImGui::PopID();
}

void sceneSection()
{
    if (!ImGui::CollapsingHeader("Scene")) return;
    int n = meshResolution;
    if (ImGui::SliderInt("mesh resolution", &n, minMeshResolution, maxMeshResolution))
        editMeshResolution(n);
    bool run = runAnimation;
    double rate = animationRate;
    if (ImGui::SliderScalar("animation rate", ImGuiDataType_Double, &rate, &minAnimationRate,
                            &maxAnimationRate, "%.3g", logSlider))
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
    const ShaderReloadResult& last = lastShaderReloadResult();
    if (last.ok) ImGui::TextUnformatted("Shader programs reloaded.");
    if (last.messages.empty()) return;
    ImGui::BeginChild("messages", ImVec2(0.0f, 90.0f), true, ImGuiWindowFlags_HorizontalScrollbar);
    ImGui::TextUnformatted(last.messages.c_str());  // outside text: never a format
    ImGui::EndChild();
}

}  // namespace

void drawPanelWindow(PanelInfo& info, bool& keepOpen)
{
    // The window is as large as what is open in it: every frame pays for the pixels it covers.
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Lighting (F1)", &keepOpen, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::End();
        return;
    }
    ImGui::PushItemWidth(170.0f);
    const double ms = info.frameSeconds * 1000.0;
    ImGui::Text("%.2f ms a frame, %.1f fps", ms, ms > 0.0 ? 1000.0 / ms : 0.0);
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
