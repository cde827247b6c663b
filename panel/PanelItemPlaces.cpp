// The noted controls' rectangles, written to the file LITSCENE_PANEL_ITEMS names.
#include "panel/PanelItemPlaces.h"
#include "resets/ResetRegistry.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string frameItems;  // the lines of the frame being drawn
std::string written;     // what the file holds

}  // namespace

void notePanelItem(const char* label)
{
    if (!std::getenv("LITSCENE_PANEL_ITEMS")) return;
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    // Four ints of at most 11 characters, four spaces and the terminator need 49 bytes. The label,
    // of any length, is appended to the string instead.
    char line[64];
    std::snprintf(line, sizeof line, "%d %d %d %d ", static_cast<int>(std::lround(a.x)),
                  static_cast<int>(std::lround(a.y)), static_cast<int>(std::lround(b.x)),
                  static_cast<int>(std::lround(b.y)));
    frameItems += line;
    frameItems += label;
    frameItems += '\n';
}

void writePanelItems()
{
    const char* path = std::getenv("LITSCENE_PANEL_ITEMS");
    if (path && *path && frameItems != written) {
        const std::string fresh = std::string(path) + ".new";
        if (FILE* f = std::fopen(fresh.c_str(), "w")) {
            const bool whole = std::fwrite(frameItems.data(), 1, frameItems.size(), f) == frameItems.size();
            // fclose comes first so that the file is closed even after a short write, and its
            // result counts because buffered data may fail only then. The rename puts the finished
            // file in place in one step. After a failure written stays as it was, so a later frame
            // tries again.
            if (std::fclose(f) == 0 && whole && std::rename(fresh.c_str(), path) == 0) written = frameItems;
        }
    }
    // Cleared even when nothing was written, or the next frame's lines would pile onto these.
    frameItems.clear();
}

void resetPanelItemPlacesState()
{
    frameItems.clear();
    written.clear();
}

namespace {
const ResetRegistration registration("panel/PanelItemPlaces", resetPanelItemPlacesState);
}
