#include "input/textentry.h"

#include <string>

#include "input/keycodes.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/utf8.h"

namespace eng {

namespace {

// The variable the entry writes into; none (and the entry closed, with a console line) when
// its index names no variable, as a save game or a script could leave it.
std::string* enteredtext() {
  Engine& s = state();
  Entertextstuff& e = s.entertext;
  if (s.gameints.has(e.giveover)) return &s.gameints[e.giveover].text;
  syslog("Text entry: variable " + inttostr(e.giveover) + " does not exist; the entry ends");
  e.active = false;
  return nullptr;
}

int32_t length(const std::string& text) { return static_cast<int32_t>(utf8length(text)); }

// The cursor within the text: a script may have changed the variable while the entry ran.
int32_t cursorin(const std::string& text) {
  const int32_t pos = state().entertext.cursorpos;
  return pos < 0 ? 0 : pos > length(text) ? length(text) : pos;
}

// Characters that would break the text where it goes next: brackets and parentheses are a
// script's own syntax once the text is substituted, and ";" separates a save game's fields.
bool refused(char32_t c) {
  switch (c) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
    case ';':
    case 127:
    case kPilcrow:
      return true;
    default:
      return c < 32;
  }
}

}  // namespace

void textentrykey(int32_t key) {
  Entertextstuff& e = state().entertext;
  std::string* text = enteredtext();
  if (!text) return;
  e.cursorpos = cursorin(*text);
  if (key == kLeft && e.cursorpos > 0) --e.cursorpos;
  if (key == kRight && e.cursorpos < length(*text)) ++e.cursorpos;
  if (key == kEnd) e.cursorpos = length(*text);
  if (key == kHome) e.cursorpos = 0;
  if (key == kEnter) e.active = false;
  if (key == kEsc) {
    *text = e.backup;
    e.active = false;
  }
}

void textentrychar(char32_t c) {
  Entertextstuff& e = state().entertext;
  std::string* text = enteredtext();
  if (!text) return;
  const int32_t at = cursorin(*text);
  if (c == kBackspace) {
    if (at > 0) {
      *text = charsat(*text, 1, at - 1) + fromchar(*text, at + 1);
      e.cursorpos = at - 1;
    }
    return;
  }
  if (refused(c) || length(*text) >= e.maxchar) return;
  std::string typed;
  utf8append(typed, c);
  *text = charsat(*text, 1, at) + typed + fromchar(*text, at + 1);
  e.cursorpos = at + 1;
}

}  // namespace eng
