// ObjectMesh: the life of a mesh that rows of the object table draw.
#pragma once

// The life of a mesh that rows draw: made once the context is there, remade or marked out of
// date when meshResolution changes, deleted while the context still exists, and forgotten
// without a GL call. Rows that share a mesh point to the same record; it runs once, at its
// first row.
struct ObjectMesh {
    void (*build)();    // creates its GL objects and fills them at meshResolution
    void (*resize)();   // follows a new meshResolution (nullptr: the mesh has no resolution)
    void (*release)();  // deletes its GL objects; the context that made them is current
    void (*forget)();   // its GL names forgotten and its start resolution back, no GL call
};
