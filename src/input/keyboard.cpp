#include "input/keyboard.h"

#include "scripting/dispatch.h"
#include "state/mainvars.h"

namespace eng {

namespace {

// The key of the developer gesture; it never enters the key table.
constexpr int32_t kDeveloperkey = 187;
constexpr int32_t kEscape = 27;

// The key slot a key event fills: none outside the game, for the developer key
// or a code outside the table.
Rkeyslot* keyslot(int32_t key) {
  Engine& s = state();
  if (s.gamestate != "ingame" || key == kDeveloperkey || key < 0 || key > 255) return nullptr;
  return &s.keytable[key];
}

}  // namespace

// Developer mode, the console, text entry and Esc's other uses come with the
// keyboard handling; until then a key only goes into the key table the scripts test. A
// key held down (the keyboard repeating it) is pressed once, until it is
// released.
void keydown(int32_t key) {
  Engine& s = state();
  // Esc stops a playing video and ends a movie wait; the key still reaches the game.
  if (key == kEscape && s.gamestate == "ingame" && !s.konsole.active) {
    if (s.videoticks > 0) docommand("stopavi()");
    s.moviewaitflag = false;
  }
  Rkeyslot* k = keyslot(key);
  if (k && !k->held) *k = {1, 1, 10};
}

void keyup(int32_t key) {
  if (Rkeyslot* k = keyslot(key)) k->held = 0;
}

void keypress(char32_t character) {}

}  // namespace eng
