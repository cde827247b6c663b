// Loading the scene's model off the frame loop: the file is read on a worker thread (in the
// browser, by a page worker), the mesh goes into its buffers a slice each frame, and the
// model is shown once all is in. The scene goes on drawing, with the old model if there was
// one, and a bar along the bottom of the window says how far the load has come.
#pragma once

#include <functional>
#include <string>

// Whether startSceneModelLoad goes on in the background (the programs) or finishes before it
// returns (the default: tests and tools see a load end within the call).
void setSceneModelLoadsInBackground(bool on);

// Starts loading path in place of the current model; a load under way of another file is
// cancelled first (its done is never called), one of the same file goes on with this done.
// done(true) follows the model being shown ("Model loaded: ..."), done(false) a refusal
// (after the reader's message). A load that ends within a few milliseconds ends within the
// call, as a small model does: the first frame already shows it. False when the file was
// refused within the call.
bool startSceneModelLoad(const std::string& path, std::function<void(bool shown)> done = {});

// Once a frame, before the scene is drawn: takes a finished reading, puts a slice of its mesh
// into the buffers (at most a few milliseconds of the frame) and shows the model once all is
// in.
void stepSceneModelLoad();

// The file of the load under way (empty while none), and how far it has come, from 0 to 1:
// the reading is the first 90 %, the upload the rest.
const std::string& sceneModelLoadFile();
double sceneModelLoadProgress();
inline bool sceneModelLoading() { return !sceneModelLoadFile().empty(); }

// Stops the load under way, if any: the reading is told to stop and ends within a block of
// the file; nothing changes in the scene. The panel's Cancel prints a line; a load cancelled by
// another, or by the program's end, prints nothing.
void cancelSceneModelLoad();
void cancelSceneModelLoadByUser();

// The bar along the bottom of a framebuffer of this size, while a load runs: a dark trough
// the width of the window and a light part as long as the progress.
void drawSceneModelLoadBar(int width, int height);
// No load under way, loads within the call (registered as "scene/SceneModelLoad").
void resetSceneModelLoadState();
