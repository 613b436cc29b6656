// The one engine state. Every table and global of the engine lives in one object, reached
// through state(); a test throws it away and starts from a fresh one with resetstate().
#pragma once

namespace eng {

struct Engine;  // all records, tables and globals: state/mainvars.h

// The current engine state. Always valid: the first call makes one with the start values.
Engine& state();

// Throws the current state away and makes a fresh one with the start values.
void resetstate();

// The game runs (`gamestate` is "ingame"): a close asked for by a command leaves it, and from
// then on nothing of the game runs.
bool ingame();

}  // namespace eng
