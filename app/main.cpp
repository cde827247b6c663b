// Entry point of litscene and litscene_mip.
#include "app/StandardStreams.h"
#include "app/Startup.h"

int main()
{
    // First of all: nothing may open a file or connection on a closed standard descriptor.
    openClosedStandardStreams();
    return runLitscene();
}
