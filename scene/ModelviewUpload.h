// sendModelviewMatrix.
#pragma once

#include "math/Mat4.h"

// Sends a model-view matrix to "modelviewMatrix" of the current program (modelviewMatLoc)
// as 16 floats in column order, not transposed.
void sendModelviewMatrix(const Mat4& modelview);
