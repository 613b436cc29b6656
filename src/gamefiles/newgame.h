// The state of a new game, set by the loader once the game files are read and frozen in the
// restart point: script, text, effect, input and inventory state back to their start, the walk
// cells of the character instances, the main script and the running start cutscene. What no save
// holds it sets through setunsaveddefaults; of that kind it sets itself only what a load must
// leave as it stands (the action and enter/exit queues with their readers, and the room fade, a
// load runs through; the key table; the loaded character pictures), at the start of the
// program's one new game.
#pragma once

namespace eng {

struct Engine;

void setnewgamedefaults();

// What a save game does not hold, as a new game starts with it: the one list of it. The loader
// sets it for a new game, and every load (a restart's load of the restart point too) sets it
// again before it reads the file, so that nothing of the game played before outlives the load
// and a save plays alike whatever ran before it was loaded, in this run or in a new engine.
// The mouse, its pointer and the menu are on; the screen neither shakes, slides nor flashes white
// and the room's effect shapes are drawn; no video or frame animation plays and no movie wait
// holds the game; no character rides on an object, keeps its zoom frozen, stands half-way
// through a step or a turn, or goes back to an animation of the game before; no item is in hand,
// no verb of the game before is chosen, no click's action waits and the verb coin is closed; a
// cutscene being skipped is skipped no longer (the cutscene itself reads on, in the game loaded);
// no dialogue is ending, fading or listing rows, and its box has a new game's layout; nobody
// speaks, no sound effect plays, no particle flies; no script waits: the main script reads from
// its top, every function slot is as `function` starts one, the room's loops wait for the next
// room to queue them, and no walker is waited for; no text entry is open; text lines fade in
// afresh; the zoom eases as in a new game; the global inventories are scrolled to their start.
// Music and loop sounds are not touched: they play on through a load (a restart stops them
// itself). What the file refills is emptied by the load itself (saveapply.cpp), and a new
// game's values of what a save holds are setnewgamedefaults'.
void setunsaveddefaults();

// The start scene as the running cutscene, read from its first line once nobody speaks: a new
// game's, and a restart's.
void beginstartscene(Engine& e);

// The author's settings (state/authorsettings.h): kept as the loader leaves them when it writes
// the restart point, put back when the restart point is loaded.
void keepauthorsettings();
void restoreauthorsettings();

// Old film from its first step, for a new game and for a load that brings it back: full light,
// rising; the dust due in five ticks; the three scratches standing anywhere across the picture,
// drawn from the run's random source (seeded at start-up, fixed in tests), at the left edge
// without one.
void beginfilm(Engine& e);

}  // namespace eng
