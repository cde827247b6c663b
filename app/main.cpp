// main: the program litscene (and litscene_mip), all of it in runLitscene.
#include "app/Startup.h"

int main() { return runLitscene(); }
