// Prints the rows of the page's key table (run with node at build time; web/PageKeys.cmake
// puts them into index.html).
#include <cstdio>

#include "keys/KeyHtml.h"

int main()
{
    std::fputs(keyTableHtml().c_str(), stdout);
    return 0;
}
