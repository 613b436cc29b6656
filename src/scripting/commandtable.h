// The script language's commands: every name a script can write, the handler that carries it
// out and how it behaves while the player skips a cutscene.
#pragma once

#include <span>
#include <string_view>

#include "scripting/arguments.h"

namespace eng {

// What a command does while a cutscene is being skipped.
enum class Skipclass {
  none,     // runs as usual
  skipped,  // does nothing
  instant,  // puts its end state in place at once (Cmd::instant)
  music,    // only remembered in cutmode.lastmusic, run when the skip ends
  room,     // only remembered in cutmode.lastroom, run after the music
};

// The subsystem that carries a command out; each group's handlers sit in their own unit.
enum class commandgroup {
  flow,        // flowcommands, clickcommands: waits, timers, cutscenes, functions, clicks
  variables,   // varcommands
  dialogue,    // dialogcommands
  game,        // gamecommands: quit, load, save, restart
  rooms,       // roomcommands: rooms and transitions
  overlays,    // overlaycommands: the sub room, the verb coin and the inventory view
  objects,     // objectcommands
  items,       // itemcommands
  characters,  // charcommands
  walking,     // walkcommands
  speech,      // speechcommands: speech and text lines
  sound,       // soundcommands: sound and music
  video,       // videocommands: videos and frame animations
  effects,     // effectcommands: screen effects
  particles,   // particlecommands
};

using Handler = void (*)(const Cmd&);

struct Commandentry {
  std::string_view name;
  Handler run;
  Skipclass skip;
  commandgroup group;
};

// All 129 names, each with its handler, skip class and group. Their order carries no meaning:
// findcommand picks by length.
std::span<const Commandentry> commandtable();

// The command a lower-cased command text names: the longest table name it begins with (so
// "setobjlight" is not also "setobj", and "speechvolume" not also "speech"); null for none.
const Commandentry* findcommand(std::string_view lower);

}  // namespace eng
