// The panel's "Keys" section: every key and mouse action of the program, for those who start
// it from a menu and have no terminal to read the console list in.
#pragma once

// Between ImGui::NewFrame and ImGui::Render, in the panel's window: a closed section with the
// lines of the key table (keys/KeyTable.h) and the pointer rows.
void keysSection();
