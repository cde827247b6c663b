// The panel's "Keys" section: the key table's lines, then the pointer rows.
#include "panel/PanelKeys.h"

#include <imgui.h>

#include "keys/KeyTable.h"
#include "keys/PointerRows.h"

namespace {

// One line of the table; rows without words of their own (a second key of a line, a pointer
// row of the other build) are left out.
void row(const char* label, const char* effect)
{
    if (!effect) return;
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(label);
    ImGui::TableNextColumn();
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(effect);
    ImGui::PopTextWrapPos();
}

}  // namespace

void keysSection()
{
    if (!ImGui::CollapsingHeader("Keys")) return;
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV;
    if (!ImGui::BeginTable("keys", 2, flags)) return;
    ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("effect", ImGuiTableColumnFlags_WidthFixed, ImGui::GetFontSize() * 15.0f);
    for (std::size_t i = 0; i < keyRowCount; i++) row(keyRows[i].label, keyRows[i].effect);
    for (std::size_t i = 0; i < pointerRowCount; i++) row(pointerRows[i].label, pointerRows[i].effect);
    ImGui::EndTable();
}
