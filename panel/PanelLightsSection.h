// The panel's light sections: "Add light" and one section per light of the table, its controls
// made from the light member table.
#pragma once

// Between ImGui::NewFrame and ImGui::Render, inside the panel's window.
void lightsSection();

// Every light section closed, none to scroll to, as at start-up (for tests).
void resetLightsSection();
