// Mesa unloads its GL driver when the last display closes, before the sanitizer build's leak check
// runs at exit. The driver's globals then no longer count as roots, so everything they hold is
// reported as leaked, from frames without a module name to suppress by. Keeping the driver loaded
// for the whole process lets the GL tests run with the leak check on, like every other test.
#include <dlfcn.h>

namespace {

const bool kDriverPinned = [] {
  return dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE) != nullptr;
}();

}  // namespace
