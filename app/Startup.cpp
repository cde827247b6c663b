#include "app/Startup.h"

// Placeholder until the application shell lands.
int runLitscene() { return 0; }
