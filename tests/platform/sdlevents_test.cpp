/*
 * Feeds hand-built SDL_Event values through plat::translateSdlEvent and checks the WindowEvents it
 * appends. One SDL event may give no event, one event, or two. The keyboard modifier state and the
 * held mouse buttons are passed as arguments, so each case sets them directly. The cases cover key
 * codes and their typed characters, text input split by code point, named mouse buttons with
 * modifier flags, wheel direction, motion, and window close or quit requests.
 */
#include "platform/sdl/sdlevents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using plat::EventKind;
using plat::WindowEvent;

namespace {

// Returns everything translated from the one event; keymod and buttons default to nothing held.
std::vector<WindowEvent> translate(const SDL_Event& e, uint16_t keymod = 0, uint32_t buttons = 0) {
  std::vector<WindowEvent> out;
  plat::translateSdlEvent(e, keymod, buttons, out);
  return out;
}

// Sets the event's own type and the key member's type to the same value.
SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scan, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scan;
  return e;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint8 clicks = 1) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.button = which;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = direction;
  return e;
}

// One typed control key per row: its expected key code vk and the character it also types.
struct TypedControl {
  SDL_Keycode sym;
  SDL_Scancode scan;
  int vk;
  char32_t ch;
};

TEST(SdlEvents, BackspaceEnterAndEscAlsoTypeTheirCharacter) {
  const TypedControl cases[] = {
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8, 8},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13, 13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27, 27},
  };
  for (const auto& c : cases) {
    for (bool repeat : {false, true}) {  // a held key types again with each repeat
      auto down = translate(key(SDL_KEYDOWN, c.sym, c.scan, repeat));
      // The keyDown comes first and the character second.
      ASSERT_EQ(down.size(), 2u) << c.vk;
      EXPECT_EQ(down[0].kind, EventKind::keyDown);
      EXPECT_EQ(down[0].key, c.vk);
      EXPECT_EQ(down[1].kind, EventKind::character);
      EXPECT_EQ(down[1].character, c.ch);
    }
    // Releasing the key gives only keyUp, never a character.
    auto up = translate(key(SDL_KEYUP, c.sym, c.scan));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, EventKind::keyUp);
    EXPECT_EQ(up[0].key, c.vk);
  }
}

TEST(SdlEvents, OtherKeysGiveOnlyTheirCodeAndUnknownKeysNothing) {
  auto a = translate(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].key, 65);
  // A key with no mapping gives no event at all, not even keyDown.
  EXPECT_TRUE(translate(key(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY)).empty());
}

TEST(SdlEvents, TypedTextBecomesOneCharacterPerCodePoint) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // a, e acute, euro, emoji
  auto out = translate(e);
  // Each multi-byte sequence becomes one character event, four in all.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].character, U'a');
  EXPECT_EQ(out[1].character, U'\u00E9');
  EXPECT_EQ(out[2].character, U'\u20AC');
  EXPECT_EQ(out[3].character, U'\U0001F600');
  for (const auto& ev : out) EXPECT_EQ(ev.kind, EventKind::character);
}

TEST(SdlEvents, MouseButtonsAreNamedAndCarryPositionAndShiftState) {
  struct Case {
    Uint8 button;
    const char* name;
  } cases[] = {{SDL_BUTTON_LEFT, "mbleft"},
               {SDL_BUTTON_RIGHT, "mbright"},
               {SDL_BUTTON_MIDDLE, "mbmiddle"},
               {SDL_BUTTON_X1, ""}};
  for (const auto& c : cases) {
    // Left shift plus the held left button give shiftShift and shiftLeft.
    auto down =
        translate(button(SDL_MOUSEBUTTONDOWN, c.button, 12, 34), KMOD_LSHIFT, SDL_BUTTON_LMASK);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, EventKind::mouseDown);
    EXPECT_EQ(down[0].button, c.name);
    EXPECT_EQ(down[0].x, 12);
    EXPECT_EQ(down[0].y, 34);
    EXPECT_EQ(down[0].shift, plat::shiftShift | plat::shiftLeft);
    auto up = translate(button(SDL_MOUSEBUTTONUP, c.button, 1, 2));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, EventKind::mouseUp);
    EXPECT_EQ(up[0].button, c.name);
  }
  // Two clicks add shiftDouble; right ctrl maps to shiftCtrl; no button flag appears because the
  // buttons argument is 0.
  auto dbl = translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0, 2), KMOD_RCTRL);
  EXPECT_EQ(dbl[0].shift, plat::shiftCtrl | plat::shiftDouble);
}

// A flipped direction reverses the meaning of the sign; for example, y = 1 with FLIPPED gives
// wheelDown.
TEST(SdlEvents, WheelDirectionFollowsTheScrollNotTheSign) {
  struct Case {
    int y;
    Uint32 direction;
    EventKind kind;
  } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, EventKind::wheelUp},
               {-2, SDL_MOUSEWHEEL_NORMAL, EventKind::wheelDown},
               {1, SDL_MOUSEWHEEL_FLIPPED, EventKind::wheelDown},
               {-1, SDL_MOUSEWHEEL_FLIPPED, EventKind::wheelUp}};
  for (const auto& c : cases) {
    auto out = translate(wheel(c.y, c.direction));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, c.kind) << c.y << " " << c.direction;
  }
  EXPECT_TRUE(translate(wheel(0)).empty());  // a sideways scroll
}

TEST(SdlEvents, MotionAndCloseRequests) {
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 5;
  m.motion.y = 6;
  // The button flag for motion comes from the event's own state, since the buttons argument is
  // left at 0.
  m.motion.state = SDL_BUTTON_RMASK;
  auto out = translate(m, KMOD_LALT);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, EventKind::mouseMove);
  EXPECT_EQ(out[0].shift, plat::shiftAlt | plat::shiftRight);
  EXPECT_EQ(out[0].x, 5);

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(translate(close).size(), 1u);
  EXPECT_EQ(translate(close)[0].kind, EventKind::closeRequested);
  // Any other window event, such as a move, gives nothing.
  close.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_TRUE(translate(close).empty());

  // SDL's handler turns SIGINT and SIGTERM into a quit event: the same close request.
  SDL_Event quit{};
  // A quit event becomes closeRequested, the same as a window close.
  quit.type = SDL_QUIT;
  ASSERT_EQ(translate(quit).size(), 1u);
  EXPECT_EQ(translate(quit)[0].kind, EventKind::closeRequested);
}

}  // namespace
