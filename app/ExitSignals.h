#pragma once
// SIGINT and SIGTERM end the game as a normal exit does. The handler only sets a flag; the frame
// loop reads it and quits, so saving happens on the main thread and never inside the handler.
namespace app {

class ExitSignals {
 public:
  // Installs the handlers; a second signal of the same kind takes the default action (a game that
  // no longer reaches its frame loop can still be stopped).
  static void Install();
  // The signal received since Install, or 0.
  static int Received();
  // Forgets a received signal (tests).
  static void Clear();
};

}  // namespace app
