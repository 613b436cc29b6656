// Character commands: each finds its characters, reads its numbers and hands
// the change to the world's character orders, or sets the one field it is
// about.
#include "scripting/charcommands.h"

#include <algorithm>
#include <array>
#include <optional>

#include "scripting/lookup.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "state/substitute.h"
#include "world/characters.h"
#include "world/charimages.h"
#include "world/charorders.h"

namespace eng::cmd {

namespace {

// An animation named by one of the definition's extra names becomes its number
// as text; with `first` only the first equal name counts, else each one in
// turn.
std::string extranumber(const Rcharacter& def, std::string text, bool first) {
  for (int32_t k = 1; k <= 20; ++k) {
    if (text != def.extranames.get(k)) continue;
    text = std::to_string(k);
    if (first) break;
  }
  return text;
}

// An animation number written as a script gives it: 1..20 the extra animations,
// -15..0 the built-in ones. Outside the 36 animations there is nothing to play.
std::optional<int32_t> animationnumber(const std::string& text, const char* what) {
  const int32_t a = numberarg(text, 0) + 16;
  if (a >= 1 && a <= 36) return a;
  syslog(std::string("setchar: ") + what + " " + text + " names no animation; not played");
  return std::nullopt;
}

}  // namespace

void setchar(const Cmd& c) {
  const int32_t i = characterarg(c.field(1));
  if (i < 0) return;
  const Rcharacter& def = sourcechar(state().roomchars.get(i));
  // A text of three or more characters restarts the animation shown.
  const std::string anim = extranumber(def, namearg(c.field(2)), true);
  int32_t aktion = 0;
  if (anim.size() < 3) {
    const std::optional<int32_t> a = animationnumber(anim, "animation");
    if (!a || !animationhasimage(def, *a)) return;
    aktion = *a;
  }
  std::array<std::optional<uint8_t>, 10> queue;
  for (int32_t k = 3; k <= 12; ++k) {
    const std::string field = c.field(k);
    if (field.empty()) continue;
    const std::string next = extranumber(def, lowercase(field), false);
    if (next.size() >= 3) continue;
    if (const std::optional<int32_t> a = animationnumber(next, "follow-up"))
      queue[size_t(k - 3)] = uint8_t(*a);
  }
  playanimation(i, aktion, queue);
}

void setcharlight(const Cmd& c) {
  const int32_t i = characterarg(c.field(1));
  if (i < 0) return;
  Rroomchar& rc = state().roomchars[i];
  for (int32_t k = 1; k <= 3; ++k)
    rc.lightsoll[k] = uint8_t(numberarg(c.field(k + 1), rc.lightsoll[k]) & 0xFF);
  const std::string fade = lowercase(c.field(5));
  if (fade != "fade" && fade != "true") rc.lightist = rc.lightsoll;
}

void charzoom(const Cmd& c) {
  const int32_t i = characterarg(c.field(1));
  if (i < 0) return;
  Rroomchar& rc = state().roomchars[i];
  // A relative zoom is taken from the zoom the character is heading for.
  rc.charzoom_soll = numberarg(c.field(2), rc.charzoom_soll);
  if (lowercase(c.field(3)) != "fade") rc.charzoom_ist = rc.charzoom_soll;
}

void stopzooming(const Cmd& c) {
  const int32_t i = characterarg(c.field(1));
  if (i < 0) return;
  state().roomchars[i].stopzoom = c.field(2) != "false";
}

// Only a character that is there, nobody ("none") or the one before ("last") can take control.
void setfocus(const Cmd& c) {
  const std::string name = selfname(namearg(c.field(1)));
  if (name == "none" || name == "last" || anyroomcharindex(name) > 0) eng::setfocus(name);
}

void setfont(const Cmd& c) {
  Engine& s = state();
  const std::string written = c.field(1);
  const int32_t f = strtoint(written);
  bool accepted = f <= s.fontcount;
  if (f < 1) {
    syslog("setfont: font " + written + " does not exist; the font stays");
    accepted = false;
  }
  const std::string who = lowercase(c.field(2));
  const int32_t i = who.empty() ? -1 : roomcharindex(who);
  if (!accepted) return;
  if (i > 0)
    s.roomchars[i].usefont = f;
  else
    s.defaultfont = f;
}

void loadchar(const Cmd& c) {
  const std::string who = selfname(namearg(c.field(1)));
  const int32_t i = who.empty() ? -1 : roomcharindex(who);
  if (i > 0) loadcharimages(i);
}

// An empty object name names nothing: a removed object has none, and riding on it would carry
// the character off to where it was.
void linkchar(const Cmd& c) {
  const std::string who = selfname(namearg(c.field(1)));
  const std::string object = namearg(c.field(2));
  if (anyroomcharindex(who) > 0 && !object.empty()) eng::linkchar(who, object);
}

void unlinkchar(const Cmd& c) {
  const int32_t i = anyroomcharindex(selfname(namearg(c.field(1))));
  if (i > 0) eng::unlinkchar(i);
}

void exchange(const Cmd& c) {
  const int32_t i = characterarg(c.field(1));
  const int32_t j = i < 0 ? -1 : roomcharindex(selfname(namearg(c.field(2))));
  if (i > 0 && j > 0) exchangeinventories(i, j);
}

void switchchar(const Cmd& c) {
  const int32_t i = characterarg(c.field(1));
  const int32_t j = i < 0 ? -1 : roomcharindex(selfname(namearg(c.field(2))));
  if (i > 0 && j > 0) switchchars(i, j);
}

void turnitoff(const Cmd&) { state().turnitoff = !state().turnitoff; }

void runspeed(const Cmd& c) {
  const int32_t percent = std::clamp(strtoint(substitutevars(c.arg, false)), 50, 300);
  state().runfactor = percent / 100.0;
}

}  // namespace eng::cmd
