#pragma once
// How long the program has been running, counted from the moment the system
// started the process (before the loader and static set-up), for start-up
// timing: the time to the first frame is what a player waits through. When a
// script ran in the process before it became the game, the count starts at
// the game's own set-up instead.
namespace platform {

// Seconds since the process started; since the first call where the system
// does not say when that was.
double secondsSinceLaunch();

}  // namespace platform
