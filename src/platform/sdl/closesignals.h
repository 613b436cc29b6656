// The signals a desktop, a terminal or a user ends a program with, as requests for the game's
// own close. The program entry says which signals ask for the close and which are turned off,
// first thing, so that none of them ends the program by its default action (with the running
// marker left and the writes the game asked for lost) at any moment of its run. A close signal
// only marks the request; the window reports it as a close request (EventKind::closeRequested)
// the next time its events are taken, and the game's close decision takes it from there.
#pragma once

#include <initializer_list>

namespace plat {

// Each of these signals marks a close request from now on. One the program was started with
// ignored (nohup's SIGHUP, a background job's SIGINT) stays ignored.
void closeOnSignals(std::initializer_list<int> signals);

// These signals are ignored from now on (unless the program handles one already).
void ignoreSignals(std::initializer_list<int> signals);

// Whether a close signal came since the last call; several before one call are one request.
bool takeCloseSignal();

}  // namespace plat
