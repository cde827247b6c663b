// The textbook peer of the demo's frame: the same meshes, view, lights and textures drawn by
// plain per-fragment Phong programs written as a textbook writes them.
#pragma once

// Builds the peer's programs and meshes at mesh resolution n. The demo's scene must be set
// up (its lights in eye space, its textures and the shader files read); the peer takes the
// light, material and view values from it, as a textbook program would be given them.
void setUpTextbookPeer(int n);
// One frame of the peer: clear, the three markers, floor, back wall, ripple surface, two
// spheres and the cylinder, in the demo's order and with its fixed GL state.
void drawTextbookPeerFrame();
