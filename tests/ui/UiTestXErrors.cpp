// Popup menus in the component tests open real X windows (under xvfb-run). A plug-in build of JUCE
// leaves X error handling to the host, and Xlib's default handler ends the process on the first
// harmless error, such as a window-manager property on a bare X server without a window manager.
// Like a host, the test binary installs a handler that ignores X errors, before any window exists.

#include <dlfcn.h>

namespace
{
struct XErrorEvent;
struct Display;
using XErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

const bool xErrorsIgnored = []
{
    if (auto* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto* setHandler = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler")))
        {
            setHandler(ignoreXError);
            return true;
        }
    return false;
}();
} // namespace
