// The panel's "Keys" section: every key and mouse action of the program, for those who start
// it from a menu and have no terminal to read the console list in.
#pragma once

struct PanelKey {
    const char* input;   // "Home / End", "left-drag"
    const char* effect;
};

// Every key, then every mouse action, in the order of the README's tables.
extern const PanelKey panelKeys[];
extern const int panelKeyCount;

// Between ImGui::NewFrame and ImGui::Render, in the panel's window: a closed section with the
// table of panelKeys.
void keysSection();
