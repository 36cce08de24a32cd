#pragma once
// SIGTERM and SIGINT as a request to quit: the handler only raises a flag, which the headless
// loop and the driver's long commands read between frames, so the game ends as a normal quit
// (saving as a quit does) rather than being cut off mid-write.
namespace tessera {

// Installs the handler for both signals. A blocked read of the next command line is interrupted
// (no automatic restart), so an idle game quits at once too.
void CatchTermination();
bool TerminationRequested();

}  // namespace tessera
