// A preloaded library for bench_startup: the program's first swapped frame, the second image
// that Mesa's software GLX puts on the window (glfwCreateWindow clears the new window and
// swaps once; GLFW's cursor images, put by libXcursor, do not count), is reported as a CLOCK_MONOTONIC time, in nanoseconds, on the
// descriptor named by LITSCENE_PROBE_FD; the process then ends at once, or after
// LITSCENE_PROBE_LINGER_MS milliseconds (time for Mesa to finish writing its shader cache).
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Xlib's types as the calls pass them; only pointers and plain integers cross here.
using Display = void;
using XImage = void;
using GC = void*;
using Drawable = unsigned long;

// Whether the put comes from the GL library's swap, not from another caller of Xlib.
bool calledByGl(void* returnAddress)
{
    Dl_info info{};
    if (!dladdr(returnAddress, &info) || !info.dli_fname) return false;
    const std::string file = info.dli_fname;
    return file.find("GL") != std::string::npos || file.find("dri") != std::string::npos;
}

void imagePut(Display* display)
{
    static int glPuts = 0;
    if (++glPuts < 2) return;
    // The image has reached the server once XSync returns.
    using SyncFn = int (*)(Display*, int);
    if (auto sync = reinterpret_cast<SyncFn>(dlsym(RTLD_DEFAULT, "XSync"))) sync(display, 0);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t ns = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (const char* fd = std::getenv("LITSCENE_PROBE_FD")) {
        if (write(std::atoi(fd), &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) _exit(3);
    }
    if (const char* linger = std::getenv("LITSCENE_PROBE_LINGER_MS")) usleep(1000u * std::atoi(linger));
    _exit(0);
}

}  // namespace

extern "C" int XPutImage(Display* display, Drawable d, GC gc, XImage* image, int srcX, int srcY,
                         int dstX, int dstY, unsigned int width, unsigned int height)
{
    using Fn = int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "XPutImage"));
    const int result = real ? real(display, d, gc, image, srcX, srcY, dstX, dstY, width, height) : 0;
    if (calledByGl(__builtin_return_address(0))) imagePut(display);
    return result;
}

extern "C" int XShmPutImage(Display* display, Drawable d, GC gc, XImage* image, int srcX,
                            int srcY, int dstX, int dstY, unsigned int width, unsigned int height,
                            int sendEvent)
{
    using Fn = int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned, int);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "XShmPutImage"));
    const int result =
        real ? real(display, d, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent) : 0;
    if (calledByGl(__builtin_return_address(0))) imagePut(display);
    return result;
}
