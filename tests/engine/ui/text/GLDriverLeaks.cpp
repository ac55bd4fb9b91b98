// The GL driver (Mesa) keeps allocations and worker threads until the process ends, and the leak
// checker of the sanitizer build reports them at exit, not always with a module name to suppress
// by. The GL tests therefore run without the leak check (address and undefined-behaviour checks
// stay on); the scene and asset tests, in their own binary, keep it.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
