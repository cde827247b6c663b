// Sharing the window's keyboard and mouse between the lighting panel and the demo.
//
// The rule: while the panel is shown and one of its fields is being edited (or about to open
// for editing) or one of its pop-ups is open, keys go to the panel alone; otherwise every key
// goes to the demo's key handler, wherever the pointer is. The mouse goes to the panel while
// the pointer is over it or a drag began on it.
//
// ImGui 1.86 reads its input once a frame. So that it sees every press and release in order,
// and so that each key is routed by the panel's state after the events before it, the events
// of a shown panel wait in a queue until the panel's next frame; there they are handed over
// in batches, one ImGui frame for each (panelBatchLength).
#pragma once

#include <cstddef>
#include <deque>
#include <string>

struct GLFWwindow;

// One window event as GLFW delivered it.
struct PanelEvent {
    enum class Kind { Key, Char, MouseButton, CursorPos, CursorEnter, Scroll, Focus, Paste };
    Kind kind = Kind::Key;
    int code = 0;      // Key: key; MouseButton: button; CursorEnter, Focus: entered, focused
    int scancode = 0;  // Key
    int action = 0;    // Key, MouseButton
    int mods = 0;      // Key, MouseButton
    unsigned codepoint = 0;  // Char
    double x = 0.0, y = 0.0;  // CursorPos: position; Scroll: offsets
    std::string text = {};    // Paste: the text the browser pasted
};

// How many events from the front of the queue one ImGui frame takes: up to and including the
// first key press or repeat (with the characters that follow it) or mouse button event, so
// that a key pressed and released before a frame is drawn is seen down for a frame, and the
// effect of every press on the panel (a field opened, a pop-up shown) is known before the
// next key is routed. A key's release ends a batch when the press that would end it is the
// same key's (so that ImGui sees the key up in between). Without such an event, all of them.
std::size_t panelBatchLength(const std::deque<PanelEvent>& queue);

// True when a key belongs to the panel: shown, and a field being edited or a pop-up open.
bool panelCapturesInput(bool panelVisible, bool editingOrPopup);

// Puts the panel's callbacks in front of those already registered on the window (the demo's
// key and mouse handlers). While the panel is hidden every key goes to the demo at once (and
// to ImGui's key table, so that no key is left down in it); F1 shows the panel. While it is
// shown, keys and characters wait for handPanelInput. The demo's mouse handler gets every
// mouse event at once and asks LightingPanel::WantsMouse itself.
void installPanelCallbacks(GLFWwindow* window);
// Gives the window back the callbacks it had before installPanelCallbacks.
void removePanelCallbacks(GLFWwindow* window);

bool panelInputQueued();
// Hands the next batch of queued events to ImGui and, for keys not captured (editingOrPopup
// false), to the demo; F1 in it shows or hides the panel. Call before ImGui's next frame.
// Returns true when an Escape press went to the panel (which then closes its top pop-up unless
// a text field takes the Escape).
bool handPanelInputBatch(GLFWwindow* window, bool editingOrPopup);
// After a batch and ImGui_ImplGlfw_NewFrame: the pointer and buttons as the events so far left
// them (the back end would read the state of now, ahead of the queue).
void applyPanelPointer();
// A finger on the shown panel, as a mouse would give it: the pointer to (x, y) and, for a
// press or a release, the left button; after the release the pointer leaves the window, so
// that nothing stays highlighted once the finger is lifted. Cancel lifts the finger with the
// pointer off the window first, so that the press clicks nothing. Only the panel gets these.
enum class PanelTouch { Move, Press, Release, Cancel };
void queuePanelTouch(PanelTouch touch, double x, double y);
// The wheel turned by `notches` with the pointer at (x, y): fingers scrolling the panel (a
// Release when they are lifted takes the pointer away again). Only the panel gets it.
void queuePanelScroll(double x, double y, double notches);
// The panel was hidden: what is still queued goes on as if it had been hidden all along.
void flushPanelInput(GLFWwindow* window);
// Text the browser pasted (its paste event follows the Ctrl+V key press that asked for it):
// it becomes the panel's clipboard (setClipboard) right before that press reaches ImGui, or
// at once when no such press waits in the queue.
void queuePanelPaste(const std::string& text, void (*setClipboard)(const std::string&));
// Forgets the queue and the pointer state (for tests and shutdown).
void clearPanelInput();
