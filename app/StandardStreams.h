// Puts /dev/null on closed standard descriptors before the program opens anything.
#pragma once

// Descriptors 0, 1 and 2 that are closed get /dev/null (read-only for 0, write-only for 1 and
// 2). Otherwise the first file or connection opened would take their number, and console
// text would go into it: into the X connection, for one, where it blocks the program.
void openClosedStandardStreams();
