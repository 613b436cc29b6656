// The menu Esc opens over the game: the game's own menu room shown as a sub room, or the
// engine's built-in menu, a panel with ten named save slots, load, save, new and quit, the text
// speed and subtitles on or off; new and quit ask yes or no in a small box. This is the input
// side: opening and closing, what lies under the mouse, clicks, keys and the slot names'
// file "saves.ini". The overlay draws the menu from the same geometry.
#pragma once

#include <string>

#include "state/basictypes.h"

namespace eng {

// The built-in menu's panel: 240 x 240 game pixels, its top-left corner this far from the
// middle of the screen.
inline constexpr int32_t kMenuhalf = 120;
inline constexpr int32_t kMenuslots = 10;
inline constexpr int32_t kSlotnamelength = 15;

// Esc outside a cutscene: opens or closes the menu room or the built-in menu.
void menuesc();

// Whether the built-in menu holds the game: the tick stops below it while it is open. It holds
// only while the player can close it with Esc. A line run under it (at the console, or queued)
// that takes that away, by taking the room away (a room change, a load, a restart), starting a
// cutscene or a dialogue or turning the menu off, would leave the game waiting on a tick that
// never comes, since what would end that state runs in the part of the tick the menu stops: the
// menu then closes as Esc closes it, and the game moves on. A menu on its way out, whatever sent
// it, leaves no question behind and lets the sound play again.
bool menuholdsgame();

// Sets `menuhover` (or, while the yes/no box asks, `yesnohover`) for the game pixel under the
// mouse.
void menuhover(point game);

// A press while the menu is open. True when the press goes on as an ordinary click (an answer
// of the yes/no box); false when the menu took it.
bool menuclick(const std::string& button);

// A typed character while the menu is open: the selected slot's name, or the yes/no answer.
void menuchar(char32_t character);

// The ten slot names from "saves.ini", and back.
void readslotnames();
void writeslotnames();

}  // namespace eng
