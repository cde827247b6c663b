// The reset registry: every file that keeps process-wide state registers the one function
// that puts that state back to its start value, and resetAllState runs them all.
#pragma once

#include <string>
#include <vector>

// Puts one file's state back to its start value. It makes no GL call: GL objects are
// forgotten (their names set to 0), so it is safe with or without a context. Whoever holds the
// context and wants the objects gone releases them first (releaseSceneMeshes, phReleaseBuffers).
using ResetFunction = void (*)();

// Registers a reset at static initialisation, one line beside the state it resets:
//     const ResetRegistration registration("render/GlErrors", resetGlErrorsState);
// piece names the file, folder/File, as the sources spell it.
struct ResetRegistration {
    ResetRegistration(const char* piece, ResetFunction reset);
};

// Runs every registered reset, in the order of the piece names (so a build's order never
// depends on how the linker placed the files). The programs never call it; tests do, before
// every case.
void resetAllState();

// The registered piece names, in the order resetAllState runs them.
std::vector<std::string> registeredResetPieces();
