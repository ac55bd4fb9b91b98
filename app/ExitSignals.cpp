/*
 * Keeps the number of the latest SIGINT or SIGTERM in one sig_atomic_t, a type a handler may write
 * at any moment.
 */
#include "app/ExitSignals.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int signal) {
  received = signal;
}

}  // namespace

void ExitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART resumes many system calls the signal interrupts.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int ExitSignals::Received() {
  return received;
}

void ExitSignals::Clear() {
  received = 0;
}

}  // namespace app
