// Shut-down. The close decision (state/closing.h) is taken where the close is
// asked for; what the close releases is carried out here, by the message loop,
// once the tick or the event handler that asked has returned, so that no step,
// command or handler still running can touch what was released. Then the window
// goes: the device is disconnected, the scratch folder removed and the
// single-instance lock released.
#pragma once

#include <string>

namespace eng {

// The release of an accepted close, once: the close watch learns that the close
// begins (platform/closewatch.h); the files the game asked to write reach the disk; unless the
// close was forced, the sound library stops and is freed; a playing video is stopped; unless
// forced, the lists the state tables own are emptied. Nothing without an accepted close. The
// running marker goes with the scratch folder, when the window is destroyed (FormDestroy).
void carryoutclose();

// The window went from under the game (its display is gone, it was destroyed from outside, or
// the display refused it a request): the forced close, carried out at once, from inside the
// window call that found it out, without the window. A console line (and stderr) says why; the
// writes the game asked for reach the disk; the video and the sound stop; the running marker,
// the scratch folder and the single-instance lock go as an ordinary close takes them. Nothing of
// it touches the window or its canvas: the caller ends the program next, without going back.
// The main thread's: it runs inside the main thread's own X call.
void closewithoutwindow(const std::string& why);

// The lists of the state tables emptied: the console lines, the texts of every
// language, the scripts of rooms, room objects, walk-map cells, items,
// cutscenes and character instances, the inventories, the interpreter's queues
// and function copies, the dialogue's rows, the character-loading lists and the
// warned variables.
void freelists();

// The window is destroyed: the device is disconnected; the running marker
// (when no other game holds its lock) and the scratch folder are removed as far
// as they can be (every failure is a console line, written after the rest;
// nothing stops at the first one), and only then the single-instance lock
// released, so that no copy started meanwhile has them taken away. An end
// without the close that took them first removes them in its place
// (CloseWatch::takeLeftovers), and the call then waits for that end to end the
// program, the lock still held (CloseWatch::waitIfEnding). Safe to call more
// than once.
void FormDestroy();

}  // namespace eng
