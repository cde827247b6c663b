// The registry's table, filled while the program starts, and the run over it.
#include "resets/ResetRegistry.h"

#include <map>

namespace {

// Made on first use, so that a registration in any file's static initialisation finds it.
std::map<std::string, ResetFunction>& registry()
{
    static std::map<std::string, ResetFunction> resets;
    return resets;
}

}  // namespace

ResetRegistration::ResetRegistration(const char* piece, ResetFunction reset)
{
    registry()[piece] = reset;
}

void resetAllState()
{
    for (const auto& entry : registry()) entry.second();
}

std::vector<std::string> registeredResetPieces()
{
    std::vector<std::string> pieces;
    for (const auto& entry : registry()) pieces.push_back(entry.first);
    return pieces;
}
