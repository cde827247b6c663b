// The panel's "Keys" section: the key table's lines, then the pointer rows.
#include "panel/PanelKeys.h"

#include <imgui.h>

#include "keys/KeyLines.h"

void keysSection()
{
    if (!ImGui::CollapsingHeader("Keys")) return;
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV;
    if (!ImGui::BeginTable("keys", 2, flags)) return;
    ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("effect", ImGuiTableColumnFlags_WidthFixed, ImGui::GetFontSize() * 15.0f);
    // Built once: the table does not change while the program runs.
    static const std::vector<KeyLine> lines = [] {
        std::vector<KeyLine> all = keyLines(thisBuildKeyTexts);
        for (const KeyLine& line : pointerLines(thisBuildKeyTexts)) all.push_back(line);
        return all;
    }();
    for (const KeyLine& line : lines) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(line.label);
        ImGui::TableNextColumn();
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(line.effect);
        ImGui::PopTextWrapPos();
    }
    ImGui::EndTable();
}
