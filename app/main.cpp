// main: the program litscene (and litscene_mip): its command line, then runLitscene.
#include "app/CommandLine.h"
#include "app/StandardStreams.h"
#include "app/Startup.h"

int main(int argc, char** argv)
{
    // First of all: nothing may open a file or connection on a closed standard descriptor.
    openClosedStandardStreams();
    const CommandLine line = parseCommandLine(argc, argv);
    const int status = handleCommandLine(line, LITSCENE_PROGRAM);
    if (status >= 0) return status;
    return runLitscene(line.setupFile, line.modelFile);
}
