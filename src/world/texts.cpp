#include "world/texts.h"

#include <cmath>
#include <string>

#include "state/fontnumber.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/substitute.h"

namespace eng {

namespace {

constexpr int32_t kTextlines = 1000;
// Substitution is the costly part of a text line, so the lines are refreshed half a ring a tick.
constexpr int32_t kRefreshPerTick = 500;

void framesequence(Runline run) {
  Rmovie& m = state().movie;
  if (!m.active || m.count <= 0) return;
  m.anistep += m.step;
  m.anipos = round32(static_cast<long double>(m.anistep));
  if (m.anipos > m.count) run("stopanimation()");
}

// Lines from..to (ascending) whose variable text is shown anew.
void refreshlines(int32_t from, int32_t to) {
  Engine& s = state();
  for (long long k : s.textlines.inuse(from, to)) {
    if (s.textlines.get(k).realtext.empty()) continue;
    RTextline& t = s.textlines[k];
    t.showntext = substitutevars(t.realtext, false);
  }
}

// The ring of lines from `textrefreshpos` on, half of it a tick, wrapping after the last line.
void refreshtexts() {
  Engine& s = state();
  const int32_t from =
      s.textrefreshpos >= 1 && s.textrefreshpos <= kTextlines ? s.textrefreshpos : 1;
  const int32_t last = from + kRefreshPerTick - 1;
  refreshlines(from, last < kTextlines ? last : kTextlines);
  if (last > kTextlines) refreshlines(1, last - kTextlines);
  s.textrefreshpos = last % kTextlines + 1;
  if (s.entertext.active) s.entertext.showntext = substitutevars(s.entertext.displaytext, false);
}

// The fade length of a line's font in ticks (font 1's for a number outside the fonts, as drawn).
int32_t fadeticks(const RTextline& t) { return state().fonts.get(usedfont(t.fontnum)).fading; }

int32_t fadealpha(int32_t f, int32_t fadetime) { return round32(255.0L / f * fadetime); }

void fadetext(RTextline& t) {
  const int32_t f = fadeticks(t);
  if (t.goesdown) {
    // A font without a fade length has nothing to fade out over: the line goes at once.
    if (t.fadetime == 0 || f <= 0) {
      t.fadetime = 0;
      t.zeigen = false;
      return;
    }
    --t.fadetime;
    t.fadebyte = fadealpha(f, t.fadetime);
  } else if (t.zeigen) {
    if (f <= 0) {
      t.fadebyte = 255;
      return;
    }
    if (t.fadetime < f) ++t.fadetime;
    t.fadebyte = fadealpha(f, t.fadetime);
  }
}

void fadetexts() {
  Engine& s = state();
  for (long long k : s.textlines.inuse()) {
    const RTextline& t = s.textlines.get(k);
    if (t.zeigen || t.goesdown) fadetext(s.textlines[k]);
  }
}

bool atrest(const RTextline& t) {
  return t.pos.x == float(t.sollpos.X) && t.pos.y == float(t.sollpos.Y);
}

// A line with nothing to refresh, fade or move: hidden and faded out (a hidden line keeps
// `goesdown`, and fading it again changes nothing), at its target, no variable text.
bool idle(const RTextline& t) {
  return t.realtext.empty() && !t.zeigen && (!t.goesdown || t.fadetime == 0) && atrest(t);
}

// One axis toward its target: by the speed's share of that axis, snapping once less than a
// pixel would remain.
void moveaxis(float& position, int32_t target, double speed) {
  if (position == float(target)) return;
  const double r = std::fabs(double(target) - double(position)) - speed;
  if (r < 1)
    position = float(target);
  else if (double(position) > double(target))
    position = float(double(target) + r);
  else
    position = float(double(target) - r);
}

template <typename Thing>
void movetoward(Thing& t, floatpoint& position) {
  moveaxis(position.x, t.sollpos.X, t.movespeed * double(t.speedxy.x));
  moveaxis(position.y, t.sollpos.Y, t.movespeed * double(t.speedxy.y));
}

}  // namespace

void framesequenceandtexts(Runline run) {
  framesequence(run);
  refreshtexts();
  fadetexts();
}

// Objects of every room move, shown or not, so a room entered later shows them where they have
// got to by then.
void movetextsandobjects() {
  Engine& s = state();
  // The last walk of the lines in a tick lets go of those left with nothing to do.
  for (long long k : s.textlines.inuse()) {
    const RTextline& t = s.textlines.get(k);
    if (idle(t)) {
      s.textlines.release(k);
      continue;
    }
    if (atrest(t)) continue;
    RTextline& m = s.textlines[k];
    movetoward(m, m.pos);
  }
  for (int32_t r = 1; r <= s.roomcount && r <= 1000; ++r) {
    if (s.rooms.get(r).name.empty()) continue;
    Rroom& room = s.rooms[r];
    const int32_t last = room.maxobj < 200 ? room.maxobj : 200;
    for (int32_t n = 1; n <= last; ++n) {
      Rroomobj& o = room.objekt[n];
      if (!o.instance.empty()) movetoward(o, o.position);
    }
  }
}

}  // namespace eng
