/*
 * Checks plat::virtualKeyFor, which turns an SDL keycode (the character a key types) and scancode
 * (its physical place) into a Windows virtual-key code, against a table of layouts, then sweeps
 * every scancode for range. The expected values show the rule: a Latin letter follows its
 * character (German z on the Y place gives 90), a Cyrillic one falls back to its place (65), and
 * digits fall back to their place (French ampersand on 1 gives 49). Punctuation follows the
 * character, so German plus on the ] place matches US equals at 187. Keys without a code give 0.
 */
#include "platform/sdl/keymap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/casename.h"

namespace {

// One row: name labels the generated test, key is the character, scan the place, vk the expected
// code.
struct KeyCase {
  const char* name;
  SDL_Keycode key;
  SDL_Scancode scan;
  int vk;
};

const KeyCase keyCases[] = {
    {"letter a", SDLK_a, SDL_SCANCODE_A, 65},
    {"letter z", SDLK_z, SDL_SCANCODE_Z, 90},
    {"German z on the US y place", SDLK_z, SDL_SCANCODE_Y, 90},
    {"Cyrillic letter on the A place", 0x444, SDL_SCANCODE_A, 65},
    {"digit 0", SDLK_0, SDL_SCANCODE_0, 48},
    {"digit 9", SDLK_9, SDL_SCANCODE_9, 57},
    {"French ampersand on the 1 place", SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
    {"numpad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
    {"numpad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
    {"numpad times", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
    {"numpad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
    {"numpad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
    {"numpad point", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
    {"numpad divide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
    {"numpad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 112},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, 121},
    {"F11", SDLK_F11, SDL_SCANCODE_F11, 122},
    {"F24", SDLK_F24, SDL_SCANCODE_F24, 135},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 9},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
    {"left Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
    {"right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
    {"right Ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
    {"Alt Gr", SDLK_RALT, SDL_SCANCODE_RALT, 18},
    {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
    {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, 38},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
    {"US equals", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
    {"German plus on the US ] place", SDLK_PLUS, SDL_SCANCODE_RIGHTBRACKET, 187},
    {"German minus on the US / place", SDLK_MINUS, SDL_SCANCODE_SLASH, 189},
    {"US semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
    {"US apostrophe", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
    {"key below Esc", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
    {"ISO key beside left Shift", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 226},
    {"media key without a code", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},
};

class KeyMap : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, GivesTheWindowsCode) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(plat::virtualKeyFor(c.key, c.scan), c.vk) << c.name;
}

// Each instance is named from its row's name field, so a failure names the layout rather than an
// index.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMap, testing::ValuesIn(keyCases),
                         testing_support::NameFrom<&KeyCase::name>{});

// The code indexes a 256-entry key table: no key of any kind may give one outside it.
TEST(KeyMapRange, EveryScancodeAndKeycodeStaysInTheKeyTable) {
  for (int scan = 0; scan < SDL_NUM_SCANCODES; ++scan) {
    // SDL_SCANCODE_TO_KEYCODE gives the keycode naming that place, so keycode and scancode agree
    // here.
    int fromPlace = plat::virtualKeyFor(SDL_SCANCODE_TO_KEYCODE(scan), scan);
    // Multiplying by 997 pairs each place with an unrelated, widely spread keycode (scan 4 gets
    // 3988), covering mismatched pairs too.
    int fromChar = plat::virtualKeyFor(scan * 997, scan);
    EXPECT_TRUE(fromPlace >= 0 && fromPlace <= 255) << scan;
    EXPECT_TRUE(fromChar >= 0 && fromChar <= 255) << scan;
  }
  // Inputs that are negative, or scancodes far past any real one, must give 0, the no-code result.
  EXPECT_EQ(plat::virtualKeyFor(-1, -1), 0);
  EXPECT_EQ(plat::virtualKeyFor(INT32_MAX, 100000), 0);
}

}  // namespace
