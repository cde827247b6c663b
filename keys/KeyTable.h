// The key table: one row for every key the program answers. onKey, --help, the panel's Keys
// section and the page's key table are all made from it.
#pragma once

#include <cstddef>

// What a key does. app/Keyboard.cpp gives each its action.
enum class KeyCommand {
    Quit,
    RunAnimation,
    Wireframe,
    CullBackFaces,
    MeshFiner,
    MeshCoarser,
    Faster,
    Slower,
    HideObjects,
    Emissive,
    Ambient,
    Diffuse,
    Specular,
    LocalViewer,
    Light,  // the light of the key's number
    TurnLeft,
    TurnRight,
    TiltUp,
    TiltDown,
    Closer,
    Farther,
    Panel,  // taken by the panel's input layer before onKey sees it
    Screenshot,
    SaveSetup,
    ReloadShaders,
    Count
};
constexpr std::size_t keyCommandCount = static_cast<std::size_t>(KeyCommand::Count);

// One key. A row whose effect is null is part of the line of the row above it (Right after
// Left): it has no label or words of its own. A row with its own effect but a null help
// shares the --help line of the row above, its label added after a comma ("E, A, D, S").
struct KeyRow {
    int key;             // GLFW key code
    int modifiers;       // GLFW_MOD_* bits that must be held; others may be held too
    KeyCommand action;
    bool oncePerPress;   // acts on a press only, not on the key's repeats
    const char* label;   // the key as the panel writes it (Latin-1: arrows written out)
    const char* help;    // the words of --help; may hold a line break
    const char* effect;  // the words of the panel, the README and the page, in this build
};

#ifdef __EMSCRIPTEN__
constexpr bool keysInBrowser = true;
#else
constexpr bool keysInBrowser = false;
#endif

// Words for a key that does something else in the page than in the window: only this
// build's are kept in the program.
constexpr const char* perBuild(const char* desktop, const char* browser) { return keysInBrowser ? browser : desktop; }

extern const KeyRow keyRows[];
extern const std::size_t keyRowCount;

// The row that a key with these modifier bits held selects: of the rows of that key whose
// modifiers are all held, the one that asks for the most. Null when the key has none.
const KeyRow* findKeyRow(int key, int modifiers);
