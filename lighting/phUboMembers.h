// The members of the phGlobal block and of one Lights element, in the order their offsets are kept.
#pragma once

// The members of one Lights element (phLightMember) come from the light member table.
#include "lighting/phLightMembers.h"

// Indexes phUboLayout::globalOffsets and the phGlobal member-name table.
enum phGlobalMember : int {
    phGlobalAmbientColor,
    phGlobalNumLights,
    phGlobalLocalViewer,
    phGlobalEnableEmissive,
    phGlobalEnableDiffuse,
    phGlobalEnableAmbient,
    phGlobalEnableSpecular,
    phGlobalUseHalfwayVector,
    phGlobalMemberCount
};
