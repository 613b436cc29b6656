// Sound and music commands: each reads its arguments and leaves the work to the sound units of
// the world (world/sounds.h, world/music.h).
#include "scripting/soundcommands.h"

#include <array>
#include <vector>

#include "scripting/lookup.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/substitute.h"
#include "world/music.h"
#include "world/sounds.h"

namespace eng::cmd {

namespace {

// The fade speed of each speed step 1..15; any other step stops music fading.
constexpr std::array<int32_t, 15> kFadeSteps{1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 25, 40, 100, 200};

// A volume argument: evaluated, 100 when empty.
int32_t percentarg(const std::string& text) { return text.empty() ? 100 : numberarg(text); }

// A percentage 0..100, or nothing for a value outside.
bool inpercent(int32_t v) { return v >= 0 && v <= 100; }

bool istrue(const std::string& text) { return lowercase(text) == "true"; }

}  // namespace

void fadespeed(const Cmd& c) {
  Engine& s = state();
  const std::string text = substitutevars(c.arg, false);
  if (text.size() >= 2 && lowercase(text.substr(text.size() - 2)) == "ms") {
    const int32_t ms = strtoint(text.substr(0, text.size() - 2));
    s.fadespeed = ms > 0 ? round32(2000.0L / (ms / 20.0L)) : 2000;
    return;
  }
  const int32_t step = strtoint(text);
  s.fadespeed = step >= 1 && step <= 15 ? kFadeSteps[step - 1] : 0;
}

void musicvolume(const Cmd& c) {
  const int32_t v = numberarg(c.arg);
  if (inpercent(v)) state().musicvolume = v * 10;
}

void speechvolume(const Cmd& c) {
  const int32_t v = numberarg(c.arg);
  if (inpercent(v)) state().speechvolume = v;
}

void setwalksound(const Cmd& c) {
  const int32_t k = characterarg(c.field(1));
  if (k == -1) return;
  setwalksound(state().roomchars[k], namearg(c.field(2)));
}

void loopstop(const Cmd& c) { stoploop(c.lowerarg()); }

void loopsound(const Cmd& c) { startloop(namearg(c.field(1)), percentarg(c.field(2))); }

// The name is read as for the other sound commands, but every effect sound stops.
void stopsound(const Cmd& c) {
  namearg(c.field(1));
  stopeffects();
}

void playsound(const Cmd& c) { playeffect(namearg(c.field(1)), percentarg(c.field(2))); }

void playmusic(const Cmd& c) {
  const std::string name = namearg(c.field(1));
  const std::string order = c.field(2);
  const bool keep = order.empty() || istrue(order);
  if (name == state().currentmusic && keep) return;
  // The order is read before anything changes: a bad one leaves the music as it is.
  const int32_t start = keep ? 0 : strtoint(order);
  startmusic(name, start, istrue(order) || istrue(c.field(3)));
}

void stopmusic(const Cmd& c) { stopmusicnow(c.instant); }

void extractsound(const Cmd& c) {
  std::vector<std::string> names;
  for (int n = 1;; ++n) {
    const std::string field = c.field(n);
    if (field.empty()) break;
    names.push_back(namearg(field));
  }
  extractsounds(names);
}

}  // namespace eng::cmd
