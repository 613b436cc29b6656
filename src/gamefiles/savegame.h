// Save games: writing the running game into a slot's file, and reading one back in two steps
// when a room is shown (the room fades out first, then the file is read). Slot 99 is the restart
// point in the scratch folder, which the loader writes once the new-game defaults are set.
//
// A save is composed in memory and replaces the slot's file atomically: a save that fails logs
// "could not save" and leaves the previous file as it was. A load reads and checks the whole
// file before it changes anything: a file cut short or broken leaves the game as it was and
// logs the line that failed. What the interpreter must do for a load (walk sounds, particles,
// closing the sub room, entering the saved room) comes back as commands to run.
#pragma once

#include <string>
#include <vector>

namespace eng {

// Writes the running game into the slot's file; the "saves" folder is made when missing. True
// when written ("Game saved to slot N." on the console), false with "could not save" otherwise.
// Slots below 0 name no file: false, nothing written.
bool writesavegame(int slot);

// Writes the restart point into the scratch folder, and keeps the author's settings beside it;
// false when it was not written.
bool writerestartpoint();

struct Loadoutcome {
  bool loaded = false;  // the file was read into the game
  bool armed = false;   // the room fades out first; the file is read once it has
  // Commands the interpreter runs now, in order: the replays of a load, or the room to bring
  // back after a load that failed once its room had faded out.
  std::vector<std::string> commands;
};

// Whether the slot's file is there and reads whole (nothing in the game changes).
bool savereadable(int slot);

// Loads the save game of a slot; -1 is the slot remembered while the room faded out. While a
// room is shown, only remembers the slot and starts the room's fade-out. A slot without a file
// changes nothing and says nothing. Before the file is read, what a save does not hold is set as
// a new game has it (setunsaveddefaults); the restart point also puts back the author's settings.
// A running cutscene reads on in the game loaded.
Loadoutcome loadsavedgame(int slot);

}  // namespace eng
