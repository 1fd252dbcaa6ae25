/*
 * Runs the callback under a widened signal mask and puts the caller's back on return or throw.
 */
#include <pthread.h>
#include <signal.h>

#include "platform/thread_start.h"

namespace kvcal {

void start_without_stops(const std::function<void()>& start) {
  sigset_t stops, old;
  sigemptyset(&stops);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, sig);
  // Saves old, so a SIGINT the caller had already blocked stays blocked afterwards.
  pthread_sigmask(SIG_BLOCK, &stops, &old);
  try {
    start();
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace kvcal
