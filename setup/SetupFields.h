// The fields of a setup file, as tables: each row gives a field's name in the file, the kind of
// value it holds (which decides its JSON type, how it is written and how it is read, clamped and
// warned about), where it lives in the section's record r, and its limits. The writer, the lists
// of known members (a member in none is warned about as unknown) and the reader are all made
// from these rows; the light's members come from PH_LIGHT_MEMBERS (lighting/phLightMembers.h),
// the material's from PH_MATERIAL_MEMBERS (lighting/phMaterialMembers.h).
//
// A new field of a section is one row here, in the place the writer puts it; a new kind of
// value is also its write function (SetupJsonWriter.cpp) and read function (SetupJsonReader.cpp).
#pragma once

#include "display/DisplayView.h"
#include "math/Pi.h"
#include "render/ViewMatrix.h"
#include "scene/PanelClamp.h"
#include "scene/SceneControls.h"
#include "scene/SceneModel.h"
#include "setup/SetupState.h"

// The kinds of values (the Value column). Each has writeVALUE (SetupJsonWriter.cpp) and
// Reader::readVALUE (SetupJsonReader.cpp). Rows of a kind without limits give 0 and 0.
enum class SetupValue {
    Switch,          // true or false
    Colour,          // [r, g, b], each in [0, 1]
    Number,          // a number, held to [lo, hi]
    Exponent,        // a float exponent, held to [lo, hi] (panelClampExponent), written as the
                     // shortest decimal that reads back as the same float
    Whole,           // a whole number, held to [lo, hi]
    Angle,           // radians, turned into [-pi, pi] as the keys and the mouse keep them
    Fraction,        // a number whose fractional part is kept, as the frames keep the phase
    File,            // a file name in quotes; a relative one is taken from the setup file's folder
    ModelMaterial,   // the model's material: the members given, the others keep the file's
    ModelMaterials,  // the model's materials by the names the model's file gives them
    Show,            // what a view shows: "lit", ..., "light N"
    LightNumber,     // a view's light, from 1 in the file and from 0 in the record
    Halfway,         // a view's halfway vector, true or false: written only where the view sets it
    Split,           // the right side of a split display, an object of SETUP_SPLIT_FIELDS:
                     // written only when the display is split
};

// X(Name, Part): the top-level fields, in the order they are written and read. Part names the
// writer's and the reader's function for the field (writePART, Reader::readPART).
#define SETUP_ROOT_FIELDS(X)  \
    X("what", What)           \
    X("format", Format)       \
    X("global", Global)       \
    X("lights", Lights)       \
    X("materials", Materials) \
    X("view", View)           \
    X("scene", Scene)         \
    X("animation", Animation) \
    X("pictures", Pictures)   \
    X("model", Model)         \
    X("display", Display)

// A light's own fields, before its members (the rows of PH_LIGHT_MEMBERS with a setup name):
// its kind, which decides the values its other members start from, and its label.
constexpr const char* setupLightKind = "kind";
constexpr const char* setupLightLabel = "label";

// X(Name, Value, Where, Lo, Hi) for each section below, its record r.

// "global": r is the phGlobalData.
#define SETUP_GLOBAL_FIELDS(X)                           \
    X("emissive", Switch, r.EnableEmissive, 0, 1)        \
    X("ambient", Switch, r.EnableAmbient, 0, 1)          \
    X("diffuse", Switch, r.EnableDiffuse, 0, 1)          \
    X("specular", Switch, r.EnableSpecular, 0, 1)        \
    X("localViewer", Switch, r.LocalViewer, 0, 1)        \
    X("halfwayVector", Switch, r.UseHalfwayVector, 0, 1) \
    X("globalAmbient", Colour, r.GlobalAmbientColor, 0, 1)

// "view": r is the SetupState.
#define SETUP_VIEW_FIELDS(X)                                                     \
    X("azimuth", Angle, r.viewAzimuth, -pi, pi)                                  \
    X("elevation", Number, r.viewElevation, -maxViewElevation, maxViewElevation) \
    X("distance", Number, r.viewDistance, minViewDistance, maxViewDistance)

// "scene": r is the SetupState.
#define SETUP_SCENE_FIELDS(X)                                                          \
    X("meshResolution", Whole, r.meshResolution, minMeshResolution, maxMeshResolution) \
    X("wireframe", Switch, r.wireframe, 0, 1)                                          \
    X("culling", Switch, r.culling, 0, 1)                                              \
    X("hideObjects", Switch, r.hideObjects, 0, 1)

// "animation": r is the SetupState.
#define SETUP_ANIMATION_FIELDS(X)                                          \
    X("run", Switch, r.runAnimation, 0, 1)                                 \
    X("rate", Number, r.animationRate, minAnimationRate, maxAnimationRate) \
    X("phase", Fraction, r.animationPhase, 0, 1)

// "model" (null while there is none): r is the SetupModel.
#define SETUP_MODEL_FIELDS(X)                                                   \
    X("file", File, r.file, 0, 0)                                               \
    X("scale", Number, r.scale, minModelScale, maxModelScale)                   \
    X("turn", Number, r.turnDegrees, -maxModelTurnDegrees, maxModelTurnDegrees) \
    X("x", Number, r.x, -panelModelPositionLimit, panelModelPositionLimit)      \
    X("z", Number, r.z, -panelModelPositionLimit, panelModelPositionLimit)      \
    X("material", ModelMaterial, r, 0, 0)                                       \
    X("materials", ModelMaterials, r, 0, 0)

// A material (of an object, of the model, of a named part of the model): its rows are
// PH_MATERIAL_MEMBERS (lighting/phMaterialMembers.h), whose Value is a SetupValue too.

// One view of the display, the DisplayView v.
#define SETUP_DISPLAY_VIEW_FIELDS(X, v)              \
    X("show", Show, v, 0, 0)                         \
    X("light", LightNumber, v.light, 1, phMaxLights) \
    X("perVertex", Switch, v.perVertex, 0, 1)

// The display's two sections hold views; VIEW(X, v) stands for the members of the view v: the
// writer and the lists of names give SETUP_DISPLAY_VIEW_FIELDS, and the reader reads a view
// whole, "light" before "show" (a "show" of "light N" names the light).

// "display" (written only when it is not the lit picture): r is the DisplaySettings; the left
// (or only) view, then the split.
#define SETUP_DISPLAY_FIELDS(X, VIEW) \
    VIEW(X, r.main)                   \
    X("split", Split, r, 0, 0)

// "display"."split": r is the DisplaySettings; where the divider is, then the right side's view.
#define SETUP_SPLIT_FIELDS(X, VIEW)               \
    X("at", Number, r.at, minSplitAt, maxSplitAt) \
    VIEW(X, r.right)                              \
    X("halfwayVector", Halfway, r.right.halfway, 0, 1)

// The names of a section's rows, for a list: {SETUP_SCENE_FIELDS(SETUP_FIELD_NAME)}.
#define SETUP_FIELD_NAME(Name, ...) Name,
