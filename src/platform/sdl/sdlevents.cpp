/*
 * Turns one SDL event into the engine's window events. Keys become key-down or key-up with the key
 * map's virtual key. Text input becomes one character event per code point. Mouse buttons and
 * motion carry a shift state built from SDL's modifier and button masks. The wheel gives one up or
 * down event. A quit or a window close gives a close request. Any other event adds nothing.
 */
#include "platform/sdl/sdlevents.h"

#include <SDL.h>

#include "platform/sdl/keymap.h"

namespace plat {

namespace {

// KMOD_SHIFT, KMOD_ALT and KMOD_CTRL each cover the left and right key, so either side sets the
// bit.
unsigned shiftState(uint16_t keymod, uint32_t buttons) {
  unsigned s = 0;
  if (keymod & KMOD_SHIFT) s |= shiftShift;
  if (keymod & KMOD_ALT) s |= shiftAlt;
  if (keymod & KMOD_CTRL) s |= shiftCtrl;
  if (buttons & SDL_BUTTON_LMASK) s |= shiftLeft;
  if (buttons & SDL_BUTTON_RMASK) s |= shiftRight;
  if (buttons & SDL_BUTTON_MMASK) s |= shiftMiddle;
  return s;
}

// The keys whose key-down also types a control character.
char32_t typedControl(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    default:
      return 0;
  }
}

// Decodes UTF-8 text into code points; a malformed byte stands for itself.
void appendCharacters(const char* text, std::vector<WindowEvent>& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    char32_t c = *p;
    // extra is the number of continuation bytes the lead byte announces, and the mask keeps the
    // lead's payload bits: bytes C3 A9 give extra 1, c = 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 =
    // 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    int i = 1;
    if (extra) c &= 0x3F >> extra;
    for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i) c = (c << 6) | (p[i] & 0x3F);
    // A short sequence stops at the first byte that is not 10xxxxxx, the terminating zero
    // included. The lead byte then stands alone and decoding resumes right after it, so the loop
    // never reads past the end.
    if (i <= extra) c = *p, i = 1;
    WindowEvent ev;
    ev.kind = EventKind::character;
    ev.character = c;
    out.push_back(ev);
    p += i;
  }
}

void keyEvent(const SDL_KeyboardEvent& k, std::vector<WindowEvent>& out) {
  // A key with no virtual key (vk 0) sends no key event, yet its control character below still
  // goes out.
  int vk = virtualKeyFor(k.keysym.sym, k.keysym.scancode);
  bool down = k.type == SDL_KEYDOWN;
  if (vk != 0) {
    WindowEvent ev;
    ev.kind = down ? EventKind::keyDown : EventKind::keyUp;
    ev.key = vk;
    out.push_back(ev);
  }
  // The character follows the key-down event, so handlers see the key first.
  if (char32_t c = typedControl(k.keysym.sym); down && c) {
    WindowEvent ev;
    ev.kind = EventKind::character;
    ev.character = c;
    out.push_back(ev);
  }
}

void buttonEvent(const SDL_MouseButtonEvent& b, uint16_t keymod, uint32_t buttons,
                 std::vector<WindowEvent>& out) {
  WindowEvent ev;
  ev.kind = b.type == SDL_MOUSEBUTTONDOWN ? EventKind::mouseDown : EventKind::mouseUp;
  ev.button = buttonName(b.button);
  ev.shift = shiftState(keymod, buttons);
  // SDL counts clicks in a row, so a triple click is marked as a double click as well.
  if (b.clicks >= 2) ev.shift |= shiftDouble;
  ev.x = b.x;
  ev.y = b.y;
  out.push_back(ev);
}

void wheelEvent(const SDL_MouseWheelEvent& w, std::vector<WindowEvent>& out) {
  // Negating a flipped reading makes positive always mean wheel up; a purely horizontal scroll has
  // y 0 and gives nothing.
  int y = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
  if (y == 0) return;
  WindowEvent ev;
  ev.kind = y > 0 ? EventKind::wheelUp : EventKind::wheelDown;
  out.push_back(ev);
}

WindowEvent closeRequest() {
  WindowEvent ev;
  ev.kind = EventKind::closeRequested;
  return ev;
}

}  // namespace

const char* buttonName(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return "mbleft";
    case SDL_BUTTON_RIGHT:
      return "mbright";
    case SDL_BUTTON_MIDDLE:
      return "mbmiddle";
    default:
      return "";
  }
}

void translateSdlEvent(const SDL_Event& e, uint16_t keymod, uint32_t mouseButtons,
                       std::vector<WindowEvent>& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      keyEvent(e.key, out);
      break;
    case SDL_TEXTINPUT:
      appendCharacters(e.text.text, out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      buttonEvent(e.button, keymod, mouseButtons, out);
      break;
    case SDL_MOUSEMOTION: {
      WindowEvent ev;
      ev.kind = EventKind::mouseMove;
      // Motion takes its button state from the event itself, not from the mouseButtons argument.
      ev.shift = shiftState(keymod, e.motion.state);
      ev.x = e.motion.x;
      ev.y = e.motion.y;
      out.push_back(ev);
      break;
    }
    case SDL_MOUSEWHEEL:
      wheelEvent(e.wheel, out);
      break;
    case SDL_QUIT:  // a signal; the window's own close comes as its window event
      out.push_back(closeRequest());
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(closeRequest());
      break;
    default:
      break;
  }
}

}  // namespace plat
