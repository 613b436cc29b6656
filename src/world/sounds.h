// Playing the game's sounds: the effect history, the loop ring, the walk sounds and sounds
// unpacked ahead of use. Streams are opened by loadsound (gamefiles/loadsound.h); this unit
// plays, stops and sets their volumes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/worldrecords.h"

namespace eng {

// Plays `name` at volume percent from the start: its stream is reused when the history has it
// (the entry moves to the front), else opened as the newest entry. Nothing when it cannot be
// opened.
void playeffect(const std::string& name, int32_t percent);
// Stops every sound of the history.
void stopeffects();

// Loops `name` at volume percent (below 0 counts as 0) in the next channel of the loop ring,
// unless it loops already.
void startloop(const std::string& name, int32_t percent);
// Stops every loop channel named `name` and forgets the name.
void stoploop(const std::string& name);
// Stops every loop channel and forgets every name, so that each may loop again.
void stoploops();

// Gives the instance the walk sound `name` (opened, not played); an unknown or missing sound
// switches its walk sound off.
void setwalksound(Rroomchar& rc, const std::string& name);
// What the walk step does for a walking or standing instance every tick: the walk sound loops
// while it walks and stops when it stands.
void walksoundstep(Rroomchar& rc, bool walking);

// Unpacks the files of the named sounds from sfx.dat in one go.
void extractsounds(const std::vector<std::string>& names);

// The playback rate every open channel needs at timer speed `speed`: effect, speech and loop
// channels, walk sounds and both music slots.
void setchannelrates(double speed);

}  // namespace eng
