// The screen-effect commands only write the effect state, the lightning bolts and the shake; the
// tick moves them on and the frame draws them. Numbers are evaluated without a base of their
// own, so a relative number adds to whatever the command before left behind.
#include "scripting/effectcommands.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "state/evalexpr.h"
#include "state/heatrows.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/randomdraw.h"
#include "state/substitute.h"
#include "world/effectstart.h"

namespace eng::cmd {

namespace {

// Field n evaluated; `dflt` when that gives "0", which an empty or missing field gives too.
int32_t amount(const Cmd& c, int n, int32_t dflt) {
  const std::string t = evalexpr(c.field(n));
  return t == "0" ? dflt : strtoint(t);
}

// Field n with its references replaced, converted as it stands: no arithmetic.
int32_t plainnumber(const Cmd& c, int n) { return strtoint(substitutevars(c.field(n), false)); }

// Field n lower-cased as written (not substituted) is exactly `word`.
bool fieldis(const Cmd& c, int n, std::string_view word) { return lowercase(c.field(n)) == word; }

// A percentage as the alpha in the top byte; only the low byte of the rounded value counts, so
// 200 percent (508) gives 252.
uint32_t alphaof(int32_t percent) { return uint32_t(uint8_t(roundl(percent * 2.54L))) << 24; }

// The glow and motion-blur strength, 1..50: 0 becomes 1, a negative strength (a huge one as
// unsigned) 50.
int32_t glowstrength(int32_t v) {
  if (v == 0) return 1;
  return uint32_t(v) > 50 ? 50 : v;
}

// Fog, noise and colour noise share their set of fields.
struct Veil {
  bool& on;
  uint32_t& soll;
  uint32_t& ist;
  bool& fade;
};

void startveil(const Cmd& c, const Veil& v, int32_t percent) {
  v.on = true;
  v.soll = alphaof(percent);
  v.ist = 0;
  v.fade = fieldis(c, 3, "fade");
}

// Pixelate and blur: the level is clamped as text, "1" to "3" by character, so "0" and "-2"
// give 1 and "4" gives 3 while "10" to "29" pass unchanged.
void startblur(const Cmd& c, bool smooth) {
  Reffects& f = state().effects;
  f.bluron = true;
  std::string t = evalexpr(c.field(2));
  if (t < "1") t = "1";
  if (t > "3") t = "3";
  f.blurlevel = strtoint(t);
  state().antialias = smooth;
}

void startlightning(const Cmd& c) {
  Engine& s = state();
  const int32_t n = plainnumber(c, 2);
  if (!s.lightnings.has(n)) {
    syslog("starteffect: there is no lightning bolt " + inttostr(n) + " (bolts are 1 to 10)");
    return;
  }
  Rlightning& b = s.lightnings[n];
  // Without a start point the bolt keeps its ends and colour and only gets a new path.
  if (!c.field(3).empty()) {
    b.boltstart.x = float(plainnumber(c, 3));
    b.boltstart.y = float(plainnumber(c, 4));
    b.boltend.x = float(plainnumber(c, 5));
    b.boltend.y = float(plainnumber(c, 6));
    const int32_t red = plainnumber(c, 7) & 255;
    const int32_t green = plainnumber(c, 8) & 255;
    const int32_t blue = plainnumber(c, 9) & 255;
    b.boltcolor = red + green * 256 + blue * 65536;
    // The path holds 20 inner points; a negative count or spread means none.
    b.boltpoints = std::clamp(numberarg(c.field(10)), 0, 20);
    b.boltspread = std::max(numberarg(c.field(11)), 0);
    b.boltrenewal = std::min(numberarg(c.field(12)), 10);
  }
  makeboltpath(b);
  b.boltactive = true;
}

void startfog(const Cmd& c) {
  Reffects& f = state().effects;
  startveil(c, {f.fogon, f.fogsoll, f.fogist, f.fogfade}, amount(c, 2, 50));
}

void startnoise(const Cmd& c) {
  Reffects& f = state().effects;
  startveil(c, {f.noiseon, f.noisesoll, f.noiseist, f.noisefade}, std::min(amount(c, 2, 10), 100));
}

void startcolornoise(const Cmd& c) {
  Reffects& f = state().effects;
  startveil(c, {f.colornoiseon, f.colornoisesoll, f.colornoiseist, f.colornoisefade},
            amount(c, 2, 10));
}

void startscanlines(const Cmd& c) {
  Reffects& f = state().effects;
  f.scanlineson = true;
  f.scanlinesalpha = alphaof(amount(c, 2, 25));
}

void startmonitor(const Cmd& c) {
  Engine& s = state();
  s.effects.monitoron = true;
  s.effects.monitoralpha = alphaof(amount(c, 2, 34));
  s.effects.monitorroll = -(s.gameheight / 4);
}

void startslowmotion(const Cmd& c) {
  Reffects& f = state().effects;
  f.slowmotionon = true;
  // 2.55 at extended precision: 50 percent is 127.5, which rounds to 128.
  const int64_t level = roundl(amount(c, 2, 50) * 2.55L);
  f.slowmotionsoll = int32_t(std::max<int64_t>(std::min<int64_t>(level, 254), 88));
  f.slowmotionist = 255;
  f.slowmotionfade = fieldis(c, 3, "fade");
}

void startwarpspeed(const Cmd& c) {
  Reffects& f = state().effects;
  f.heaton = false;
  f.underwateron = false;
  f.warpspeedon = true;
  f.warpspeedalpha = amount(c, 2, 62);
}

void startheat(const Cmd& c) {
  Reffects& f = state().effects;
  f.heaton = true;
  f.warpspeedon = false;
  f.underwateron = false;
  beginheat(fieldis(c, 2, "fade"));
}

void startmotionblur(const Cmd& c) {
  Reffects& f = state().effects;
  f.motionbluron = true;
  f.bloomon = false;
  f.bloomist = 0.0;
  f.bluron = false;
  f.motionbluralpha = uint32_t(glowstrength(amount(c, 2, 30))) << 24;
  f.motionblurslot = 1;
  f.motionblurcount = 0;
  f.motionblurdue = false;
}

void startdrugged(const Cmd& c) {
  Reffects& f = state().effects;
  f.druggedon = true;
  f.druggedrange = std::clamp(amount(c, 2, 100), 10, 500);
  for (int i = 1; i <= 4; ++i) f.druggedist[i] = f.druggedsoll[i] = {0, 0};
  f.druggedrest = false;
}

void startzoom(const Cmd& c) {
  Reffects& f = state().effects;
  f.zoomon = true;
  f.zoomx = numberarg(c.field(2));
  f.zoomy = numberarg(c.field(3));
  // An even percentage, the odd one cut toward 0: the zoom eases in steps of 2.
  f.zoomsoll = numberarg(c.field(4)) / 2 * 2;
  const std::string how = lowercase(c.field(5));
  f.zoomfade = how.starts_with("fade");
  f.zoomslow = how == "fadeslow";
  f.zoomist = 100;
}

void startunderwater(const Cmd&) {
  Reffects& f = state().effects;
  f.underwateron = true;
  f.heaton = false;
  f.warpspeedon = false;
  f.underwaterwave = 1;
}

// Rise and fall in milliseconds, as ticks of 20 ms. The flash counts its steps in a byte, so
// both are held to 0..255 ticks: a longer time would wrap the count and flash for ever.
int32_t flashticks(const Cmd& c, int n, std::string_view none) {
  std::string ms = lowercase(c.field(n));
  if (ms.empty()) ms = none;
  return std::clamp(strtoint(ms) / 20, 0, 255);
}

void startwhiteflash(const Cmd& c) {
  Reffects& f = state().effects;
  f.whiteflashon = true;
  f.whiteflashalpha = 0;
  f.whiteflashstep = 0;
  f.whiteflashin = flashticks(c, 2, "200");
  f.whiteflashout = flashticks(c, 3, "400");
}

// bloom, emboss, whoosh, hell, bright: one glow pass in five looks.
constexpr std::array<std::string_view, 5> kGlowStyles{"bloom", "emboss", "whoosh", "hell",
                                                      "bright"};

void startglow(const Cmd& c, int32_t style) {
  Reffects& f = state().effects;
  f.bloomon = true;
  f.motionbluron = false;
  f.bloomalpha = uint32_t(glowstrength(amount(c, 2, 17))) << 24;
  f.bloomfade = fieldis(c, 3, "fade");
  f.bloomist = 0.0;
  f.bloomrising = true;
  f.bloomstyle = style;
}

struct Starter {
  std::string_view name;
  void (*start)(const Cmd&);
};

constexpr std::array<Starter, 20> kStarters{{
    {"lightning", startlightning},
    {"fog", startfog},
    {"noise", startnoise},
    {"colornoise", startcolornoise},
    {"scanlines", startscanlines},
    {"monitor", startmonitor},
    {"super8", [](const Cmd&) { state().effects.super8on = true; }},
    {"slowmotion", startslowmotion},
    {"flip", [](const Cmd&) { state().effects.flipon = true; }},
    {"mirror", [](const Cmd&) { state().effects.mirroron = true; }},
    {"pixelate", [](const Cmd& c) { startblur(c, false); }},
    {"blur", [](const Cmd& c) { startblur(c, true); }},
    {"warpspeed", startwarpspeed},
    {"heat", startheat},
    {"motionblur", startmotionblur},
    {"drugged", startdrugged},
    {"zoom", startzoom},
    {"underwater", startunderwater},
    {"classicdark", [](const Cmd&) { state().effects.blackroom = true; }},
    {"whiteflash", startwhiteflash},
}};

void stoplightning(const Cmd& c, bool all) {
  Engine& s = state();
  const std::string which = substitutevars(c.field(2), false);
  if (all || which.empty()) {
    for (Rlightning& b : s.lightnings) b.boltactive = false;
    return;
  }
  const int32_t n = strtoint(which);
  if (!s.lightnings.has(n)) {
    syslog("stopeffect: there is no lightning bolt " + inttostr(n) + " (bolts are 1 to 10)");
    return;
  }
  s.lightnings[n].boltactive = false;
}

void stopwhiteflash() {
  Reffects& f = state().effects;
  f.whiteflashon = false;
  // With no fall the flash has nothing to fade through and would stay white: it ends at once.
  if (f.whiteflashout == 0) {
    f.whiteflashstep = 0;
    f.whiteflashalpha = 0;
  }
}

struct Stopper {
  std::string_view name;
  bool Reffects::*on;
};

// The effects a stop only switches off (some fade out over the next ticks).
constexpr std::array<Stopper, 14> kSwitchOffs{{
    {"fog", &Reffects::fogon},
    {"noise", &Reffects::noiseon},
    {"colornoise", &Reffects::colornoiseon},
    {"scanlines", &Reffects::scanlineson},
    {"monitor", &Reffects::monitoron},
    {"super8", &Reffects::super8on},
    {"slowmotion", &Reffects::slowmotionon},
    {"flip", &Reffects::flipon},
    {"mirror", &Reffects::mirroron},
    {"zoom", &Reffects::zoomon},
    {"motionblur", &Reffects::motionbluron},
    {"heat", &Reffects::heaton},
    {"warpspeed", &Reffects::warpspeedon},
    {"underwater", &Reffects::underwateron},
}};

}  // namespace

void starteffect(const Cmd& c) {
  const std::string name = namearg(c.field(1));
  // Only the exact, whole argument text switches the negative on.
  if (name == "negativ") {
    if (c.arg == "negativ") state().effects.negativon = true;
    return;
  }
  for (const Starter& s : kStarters)
    if (s.name == name) return s.start(c);
  for (std::size_t i = 0; i < kGlowStyles.size(); ++i)
    if (kGlowStyles[i] == name) return startglow(c, int32_t(i) + 1);
}

void stopeffect(const Cmd& c) {
  Engine& s = state();
  Reffects& f = s.effects;
  const std::string name = namearg(c.field(1));
  const bool all = name == "all";
  auto is = [&](std::string_view effect) { return all || name == effect; };
  if (is("lightning")) stoplightning(c, all);
  for (const Stopper& st : kSwitchOffs)
    if (is(st.name)) f.*st.on = false;
  if (is("whiteflash")) stopwhiteflash();
  if (is("classicdark")) f.blackroom = false;
  if (is("pixelate")) {
    f.bluron = false;
    if (s.antialiasdefault) s.antialias = true;
  }
  if (is("blur")) {
    f.bluron = false;
    if (!s.antialiasdefault) s.antialias = false;
  }
  if (is("drugged")) {
    f.druggedon = false;
    for (int i = 1; i <= 4; ++i) f.druggedsoll[i] = {0, 0};
  }
  for (std::string_view glow : kGlowStyles)
    if (is(glow)) f.bloomon = false;
  if (c.arg == "negativ" || c.arg == "all") f.negativon = false;
}

void jiggle(const Cmd& c) {
  Engine& s = state();
  s.exprint = 0;
  // The tick counts the shake down only from above zero: a time below zero would shake for good.
  s.jiggleticks = std::max(secondsticks(c.field(1)), 0);
  s.exprint = 0;
  s.exprfloat = 0.0;
  const int32_t strength = std::clamp(amount(c, 2, 10), 1, 50);
  s.jigglestrength = strength;
  s.shakex = randombelow(2) == 0 ? strength : -strength;
  s.shakey = strength;
}

}  // namespace eng::cmd
