#pragma once
// How long the program has been running, counted from the moment the system
// started the process (before the loader and static set-up), for start-up
// timing: the time to the first frame is what a player waits through.
namespace platform {

// Seconds since the process started; since the first call where the system
// does not say when that was.
double secondsSinceLaunch();

}  // namespace platform
