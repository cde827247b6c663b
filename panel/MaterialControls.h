// The controls of one material, as the Materials section and the Model section show them.
#pragma once

#include "lighting/phLightingRecords.h"

// A tooltip on the item just drawn, wrapped to a readable width. It replaces the one a colour
// swatch shows by itself.
void panelTip(const char* text);

// Between ImGui::NewFrame and ImGui::Render: the material's emissive, ambient, diffuse and
// specular colours, its shininess and its two-sided lighting, each edited through PanelEdits.
void materialControls(phMaterialData& m);
