// The lighting panel: a Dear ImGui window over the scene, shown and hidden with F1.
#pragma once

struct GLFWwindow;

// One per process.
class LightingPanel {
public:
    LightingPanel() = delete;

    // Sets ImGui up for the window, whose context must be current, and puts the panel's input
    // callbacks in front of the ones registered on it. The panel starts hidden. Once only.
    static void Init(GLFWwindow* window);
    // Releases ImGui's GL objects and context while the GL context still exists.
    static void Shutdown();
    static bool Initialised();

    static bool Visible();
    // True while the panel is shown and ImGui wants the mouse (the pointer over the panel, or
    // a drag that began on it): the demo's mouse handler then leaves the event alone.
    static bool WantsMouse();
    static void SetVisible(bool visible);

    // Called once a frame after the buffers are cleared and before the scene is drawn: when
    // shown, draws the panel into its layer if it may have changed, and sets the depth under
    // its windows to the near plane, so that the scene spends nothing on pixels it hides.
    static void PrepareFrame();
    // Called once a frame after the scene is drawn: times the frame and, when shown, copies the
    // panel on top. Both do nothing before Init.
    static void Frame();
    // An event went to ImGui: the panel is drawn again in the next frames.
    static void NoteInput();
};
