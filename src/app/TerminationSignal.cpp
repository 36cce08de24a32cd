/*
 * Turns SIGTERM and SIGINT into one flag that ordinary code polls; `sig_atomic_t` is a type a
 * handler may write, and nothing lowers the flag again.
 */
#include "app/TerminationSignal.h"

#include <csignal>

namespace tessera {

namespace {
volatile std::sig_atomic_t requested = 0;

void OnSignal(int) {
    requested = 1;
}
}  // namespace

void CatchTermination() {
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested() {
    return requested != 0;
}

}  // namespace tessera
