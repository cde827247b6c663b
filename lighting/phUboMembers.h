// The members of the phGlobal block and of one Lights element, in the order their offsets are kept.
#pragma once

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

// Indexes phUboLayout::lightOffsets and the light member-name table: the members of Lights[0],
// then Lights[1].IsEnabled, whose offset gives the stride of the array.
enum phLightMember : int {
    phLightIsEnabled,
    phLightIsAttenuated,
    phLightIsSpotLight,
    phLightIsDirectional,
    phLightPosition,
    phLightAmbientColor,
    phLightDiffuseColor,
    phLightSpecularColor,
    phLightSpotDirection,
    phLightSpotCosCutoff,
    phLightSpotExponent,
    phLightConstantAttenuation,
    phLightLinearAttenuation,
    phLightQuadraticAttenuation,
    phLightNextIsEnabled,
    phLightMemberCount
};
