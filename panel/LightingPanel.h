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

    // Hands the input queued while the panel was shown to ImGui and the demo, in order
    // (PanelInput). Called after the window's events are processed, so that the keys act
    // where they would with the panel closed (Escape ends the loop before another frame).
    static void HandQueuedInput();
    // Called first in each frame: HandQueuedInput, then, when shown, draws the panel into its
    // layer if it may have changed.
    static void StartFrame();
    // Called once a frame after the buffers are cleared and before the scene is drawn: sets the
    // depth under the shown panel's windows to the near plane, so that the scene spends nothing
    // on pixels it hides.
    static void PrepareFrame();
    // Called once a frame after the scene is drawn: when shown, copies the panel on top.
    static void Frame();
    // Called after the swap of a frame that began at `start` (glfwGetTime): when shown, waits
    // for the GPU and notes the frame's time for the frame-time line. All of these do nothing
    // before Init.
    static void FrameShown(double start);
    // An event went to ImGui: the panel is drawn again in the next frames.
    static void NoteInput();

    // The panel's size: `scale` framebuffer pixels to one of its start size (the browser's
    // device pixel ratio), taken from the next frame on.
    static void SetScale(float scale);
    // True when the shown panel has a window at framebuffer pixel (x, y) from the top left,
    // as last drawn, or has a pop-up open or a field in edit (a tap anywhere then closes it,
    // as a click does): a finger put down there is the panel's.
    static bool CoversPoint(double x, double y);
    // A finger on the panel, handed to it alone as the left mouse button (PanelInput).
    static void Touch(int phase, double x, double y);  // phase: 0 move, 1 down, 2 up, 3 cancel
    // Fingers at (x, y) moved down by `pixels` (framebuffer pixels): the panel's content
    // under them follows, scrolled as by the wheel.
    static void TouchScroll(double x, double y, double pixels);

};

// Hides the panel and forgets its frame times and what its layer holds, as at start-up
// (registered as "panel/LightingPanel"). ImGui itself, once set up for the window, stays set
// up, and so do what belongs to it: the window the panel is on, the renderer's name read there,
// the layer's GL objects and the input callbacks chained to the window.
void resetLightingPanelState();
