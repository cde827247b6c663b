// The "Setup" section: the same save and load as Ctrl+S and `litscene FILE`, and the reset.
#include "panel/PanelSetupSection.h"
#include "resets/ResetRegistry.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "panel/PageFilePicker.h"
#include "setup/SetupFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// The name typed into the Load field; a save puts its file's name there, ready to load.
char fileName[512] = "";

void useName(const std::string& name)
{
    if (!name.empty()) std::snprintf(fileName, sizeof fileName, "%s", name.c_str());
}

void resetToStart()
{
    resetSetupToStart();
#ifdef __EMSCRIPTEN__
    // The page's address no longer holds the setup on screen: the page takes it out.
    EM_ASM({
        if (window.litsceneLinks) window.litsceneLinks.setupReset();
    });
#endif
}

}  // namespace

void setupSection()
{
    if (!ImGui::CollapsingHeader("Setup")) return;
    ImGui::PushID("setup");
    if (ImGui::Button("Save")) useName(saveSetupFileNow());
    ImGui::SameLine();
    if (ImGui::Button("Reset to start")) resetToStart();
#ifdef __EMSCRIPTEN__
    ImGui::SameLine();
    if (ImGui::Button("Load...")) openPageFilePicker("setup-load");
#else
    const bool enter = ImGui::InputText("file", fileName, sizeof fileName, ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    if ((ImGui::Button("Load") || enter) && fileName[0] != '\0') loadSetupFile(fileName);
#endif
    const std::string& report = lastSetupReport();
    if (!report.empty()) {
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
        ImGui::TextUnformatted(report.c_str());  // outside text: never a format
        ImGui::PopTextWrapPos();
    }
    ImGui::PopID();
}

void resetPanelSetupSectionState() { fileName[0] = '\0'; }

namespace {
const ResetRegistration registration("panel/PanelSetupSection", resetPanelSetupSectionState);
}
