// The "Display" section: the controls of displaySettings (display/DisplayView.h).
#include "panel/PanelDisplaySection.h"

#include <imgui.h>

#include <string>

#include "display/DisplayView.h"
#include "panel/NumericFields.h"
#include "scene/SceneEdits.h"
#include "scene/SceneLights.h"

namespace {

void help(const char* text)
{
    // Asks about the last item submitted, so each call follows its control directly.
    if (!ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

// Decides whether viewControls offers the light list; a further view that reads DisplayView::light
// has to be added here.
bool needsLight(Show show) { return show == Show::Attenuation || show == Show::Spot || show == Show::Light; }

// The controls of one view: what it shows, its light where it has one, and per vertex.
void viewControls(DisplayView& view)
{
    if (ImGui::BeginCombo("show", showLabel(view.show))) {
        // Every number from 0 to showCount - 1 is cast to a Show, so the enumerators must stay
        // consecutive from 0.
        for (int i = 0; i < showCount; i++) {
            const Show show = static_cast<Show>(i);
            if (ImGui::Selectable(showLabel(show), show == view.show)) view.show = show;
        }
        // ImGui wants EndCombo only after a BeginCombo that returned true.
        ImGui::EndCombo();
    }
    help("What the scene shows: the lit picture, the normals, one term of the lighting alone (summed "
         "over the lights, before the texture), one light's attenuation or spot factor as grey, or one "
         "light's contribution alone.");
    if (needsLight(view.show)) {
        // A setup may name a light the scene does not have (it then shows black).
        const std::string current = view.light < sceneLightCount()
                                        ? sceneLightTitle(view.light)
                                        : "Light " + std::to_string(view.light + 1) + ": none";
        // With four lights and view.light at 6 the closed list reads "Light 7: none". No entry is
        // then highlighted, and the index stays as it is until a light is picked.
        if (ImGui::BeginCombo("light", current.c_str())) {
            for (int i = 0; i < sceneLightCount(); i++)
                if (ImGui::Selectable(sceneLightTitle(i).c_str(), i == view.light)) view.light = i;
            ImGui::EndCombo();
        }
    }
    ImGui::Checkbox("per vertex", &view.perVertex);
    help("The same equations evaluated at the vertices and interpolated across each triangle (Gouraud "
         "shading) instead of at every pixel: with a coarse mesh the highlights fall apart.");
}

// The section's controls on a copy of the settings, which the scene's edit then takes.
void displayControls(DisplaySettings& d)
{
    // Both views use the same labels, such as "show" and "per vertex". Without an ID scope for
    // each, ImGui would take the left and right controls for the same ones.
    ImGui::PushID("main");
    viewControls(d.main);
    ImGui::PopID();
    ImGui::Checkbox("split", &d.split);
    help("The part of the window right of a divider shows a view of its own; drag the divider with the "
         "mouse.");
    // Only the drawing stops here: the divider's place and the right view keep their values for
    // when the split is turned on again.
    if (!d.split) return;
    sliderDouble("divider", &d.at, minSplitAt, maxSplitAt, "%.2f");
    ImGui::TextUnformatted("Right of the divider:");
    ImGui::PushID("right");
    viewControls(d.right);
    const char* const halfway[] = {"as set", "off", "on"};
    // halfway runs from -1 to 1 and the list from 0 to 2, hence the shift by one: "off" is item 1
    // and is stored as 0, "as set" is item 0 and is stored as -1.
    int choice = d.right.halfway + 1;
    if (ImGui::Combo("halfway vector", &choice, halfway, 3)) d.right.halfway = choice - 1;
    help("The right side's specular term with the reflection vector (off) or the halfway vector (on), "
         "or as the global switch has it.");
    ImGui::PopID();
}

}  // namespace

void displaySection()
{
    if (!ImGui::CollapsingHeader("Display")) return;
    DisplaySettings d = displaySettings;
    displayControls(d);
    // The controls changed only the copy, so a frame without an edit makes no call and the shared
    // settings change through editDisplaySettings alone.
    if (d != displaySettings) editDisplaySettings(d);
}
