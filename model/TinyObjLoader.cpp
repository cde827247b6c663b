// tinyobjloader's functions for the web build, compiled from Debian's header (the desktop links
// the package's library instead).
#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>
