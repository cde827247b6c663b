// The panel's "Materials" section: one tree node per object of the table.
#pragma once

#include "lighting/phLightingRecords.h"

// The controls of one material: its four colours, shininess and two-sided lighting, each with
// its tooltip, through the material edits (scene/SceneEdits). The section uses them for each object.
void materialControls(phMaterialData& material);

// Between ImGui::NewFrame and ImGui::Render, inside the panel's window.
void materialsSection();
