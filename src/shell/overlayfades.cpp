#include "shell/overlayfades.h"

#include <algorithm>

#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

// The alpha of a fade that stands at pos of total ticks (total not 0): Round(255 / total x pos).
// The counters stay within 0..total, but a total changed while a fade runs (or read from a save
// game) can leave a counter beyond it: the alpha stays a byte, never wraps.
int32_t overlayalpha(int32_t pos, int32_t total) {
  return static_cast<int32_t>(std::clamp<int64_t>(roundratio(int64_t{255} * pos, total), 0, 255));
}

// An alpha in the top byte of an ARGB colour.
uint32_t alphabyte(int32_t a) { return static_cast<uint32_t>(a) << 24; }

int32_t argb(uint32_t c) { return static_cast<int32_t>(c); }

// One tick of a fade counter: up to the total while fading in, down to 0 while fading out.
// True when a fade-out stands at 0, so its end action is due.
bool stepcounter(int32_t& pos, int32_t total, bool in) {
  if (in) {
    if (pos < total) ++pos;
    return false;
  }
  if (pos > 0) --pos;
  return pos <= 0;
}

// The sub room and the verb coin: a white tint whose alpha is the fade. A total of 0 is no fade.
void roomtint(int32_t pos, int32_t total, int32_t& colour, uint8_t& alpha) {
  if (total == 0) {
    alpha = 255;
    colour = argb(0xFFFFFFFF);
    return;
  }
  const int32_t a = overlayalpha(pos, total);
  alpha = static_cast<uint8_t>(a);
  colour = argb(alphabyte(a) + 0xFFFFFF);
}

void subroomfade() {
  Engine& s = state();
  if (stepcounter(s.subroomfadepos, s.subroomfadetotal, s.subroomfadein) && s.subroomshown)
    docommand("realreturn");
  roomtint(s.subroomfadepos, s.subroomfadetotal, s.subroomcolor, s.subroomalpha);
}

void coinfade() {
  Engine& s = state();
  if (stepcounter(s.coinfadepos, s.coinfadetotal, s.coinfadein) && s.coinroomshown)
    docommand("realcoinreturn");
  roomtint(s.coinfadepos, s.coinfadetotal, s.coinroomcolor, s.coinroomalpha);
}

void menufade() {
  Engine& s = state();
  if (stepcounter(s.menufadepos, s.menufadetotal, s.menufadein)) s.menuopen = false;
  if (s.menufadetotal == 0) {
    s.menualpha = argb(0xFF000000);
    s.menushade = argb(0x88000000);
    s.menutextalpha = 255;
    return;
  }
  const int32_t a = overlayalpha(s.menufadepos, s.menufadetotal);
  s.menutextalpha = static_cast<uint8_t>(a);
  s.menushade = argb(alphabyte(a / 3));
  s.menualpha = argb(alphabyte(a));
}

void dialoguefade() {
  Engine& s = state();
  if (!s.textmode.intextscene) return;
  stepcounter(s.textscenefadepos, s.textscenefadetotal, s.textscenefadein);
  if (s.textscenefadepos <= 0 && s.textsceneending) {
    s.textmode.intextscene = false;
    s.textsceneending = false;
  }
  if (s.textscenefadetotal == 0) {
    s.textscenecolor = argb(0xFF000000);
    s.textscenealpha = 255;
    return;
  }
  const int32_t a = overlayalpha(s.textscenefadepos, s.textscenefadetotal);
  s.textscenealpha = static_cast<uint8_t>(a);
  s.textscenecolor = argb(alphabyte(a));
}

}  // namespace

void overlayfades() {
  subroomfade();
  coinfade();
  menufade();
  dialoguefade();
}

}  // namespace eng
