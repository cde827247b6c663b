// main: the program litscene (and litscene_mip), all of it in runLitscene.
#include "app/StandardStreams.h"
#include "app/Startup.h"

int main()
{
    // First of all: nothing may open a file or connection on a closed standard descriptor.
    openClosedStandardStreams();
    return runLitscene();
}
