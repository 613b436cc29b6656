// Speech and text-line commands: characters and the narrator speaking, the free text lines,
// the info line and its colours, and the text entry field.
#include "scripting/speechcommands.h"

#include <array>
#include <cmath>

#include "scripting/lookup.h"
#include "state/konsole.h"
#include "state/langtext.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/moveshares.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "state/substitute.h"
#include "state/utf8.h"
#include "world/pathfinding.h"
#include "world/speech.h"

namespace eng::cmd {

namespace {

constexpr int32_t kAtOnce = 9999;
// Pixels a tick of the speed digits 0..9 of movetext.
constexpr std::array<int32_t, 10> kMoveSpeeds{kAtOnce, 25, 21, 18, 15, 13, 9, 6, 3, 1};

bool given(const std::string& text) { return !text.empty() && text != "-1"; }

// A colour from three number arguments, each its low 8 bits.
colour colourarg(const Cmd& c, int first) {
  colour v = 0;
  for (int k = 0; k < 3; ++k) v += (numberarg(c.field(first + k), 0) & 0xFF) << (8 * k);
  return v;
}

// The text line a name argument names: the line of that name, else the first free line (which
// takes the name), else line 1.
RTextline& textline(const std::string& name) {
  Engine& s = state();
  int32_t free = 0;
  for (int32_t k = 1; k <= 1000; ++k) {
    const std::string& n = s.textlines.get(k).name;
    if (n == name) return s.textlines[k];
    if (free == 0 && n.empty()) free = k;
  }
  if (free == 0) return s.textlines[1];
  s.textlines[free].name = name;
  return s.textlines[free];
}

// Sets the wait a spoken line or a moving text asks for on the source the command runs from.
void routewait(int32_t ticks) {
  Engine& s = state();
  if (!s.runningloop1 && !s.runningloop2 && !s.runningmain && !s.runningfunction)
    s.actionwait = ticks;
  if (s.runningfunction) {
    s.scriptfunctions[s.currentfunction].warten = ticks;
    return;
  }
  if (s.runningloop1) s.loop1wait = ticks;
  if (s.runningloop2) s.loop2wait = ticks;
  if (s.runningmain) s.mainwait = ticks;
}

// A wait below zero never counts down (-1 waits for a walk to end) and would hold the script
// for good: such a wait is not set, and the console says so.
void routewaitfrom(const Cmd& c, int32_t ticks) {
  if (ticks < 0) {
    syslog(std::string(c.name) + ": a time below zero (" + inttostr(ticks) +
           " ticks); the script does not wait");
    return;
  }
  routewait(ticks);
}

// A spoken line holds the script that says it, unless told not to; the action queue outside
// any cutscene or dialogue never waits for it.
void speechwait(const Cmd& c, int32_t ticks, const std::string& a, const std::string& b) {
  const Engine& s = state();
  const bool waiting = s.runningmain || s.runningloop1 || s.runningloop2 || s.runningfunction ||
                       s.cutmode.incutscene || s.textmode.intextscene;
  if (waiting && a != "dontwait" && b != "dontwait") routewaitfrom(c, ticks);
}

int32_t speakingfont(const Rroomchar& rc) {
  if (rc.usefont != -1) return rc.usefont;
  const int32_t font = sourcechar(rc).defaultfont;
  return font == 0 ? 1 : font;
}

// Pixels from a number argument in walk-map cells, relative to the cell `pixels` lies in.
int32_t cellpixels(const std::string& text, int32_t pixels, double cellsize) {
  const double base = cellsize == 0 ? 0 : std::trunc(pixels / cellsize);
  return round32(static_cast<long double>(numberarg(text, base)) * cellsize);
}

void fadein(RTextline& t) {
  t.goesdown = false;
  t.fadetime = 0;
  t.fadebyte = 0;
  t.zeigen = true;
}

// A position argument of an entry field: half the game size less 100 when empty, kept for "-1",
// else relative to where it is.
int32_t fieldpos(const std::string& text, int32_t now, int32_t gamesize) {
  if (text.empty()) return gamesize / 2 - 100;
  if (text == "-1") return now;
  return numberarg(text, now);
}

}  // namespace

void speech(const Cmd& c) {
  Engine& s = state();
  const int32_t k = characterarg(c.field(1));
  if (k == -1) return;
  Rroomchar& rc = s.roomchars[k];
  rc.speaktext = langtext(c.field(2), "speech");
  rc.speakfont = speakingfont(rc);
  rc.speaktext = substitutevars(rc.speaktext, false);
  const int32_t fading = fontfading(rc.speakfont);
  const std::string voice = lowercase(langtext(c.field(3), "voicespeech"));
  const int32_t voiced = startvoice(voice, fading, rc.lastspeech);
  rc.speaktime = voiced >= 0 ? voiced : unvoicedtime(rc.speaktext, fading);
  rc.fadetime = 0;
  speechwait(c, rc.speaktime, c.field(3), c.field(4));
}

void offspeech(const Cmd& c) {
  Engine& s = state();
  s.walkcellsize = roomcellsize(s.currentroom);
  s.offspeechx = cellpixels(c.field(1), s.offspeechx, s.walkcellsize);
  s.offspeechy = cellpixels(c.field(2), s.offspeechy, s.walkcellsize);
  s.offspeechtext = substitutevars(langtext(c.field(3), "offspeech"), false);
  s.offspeechfont = s.defaultfont;
  const int32_t fading = fontfading(s.defaultfont);
  const std::string voice = lowercase(langtext(c.field(4), "voiceoffspeech"));
  const int32_t voiced = startvoice(voice, fading, s.offspeechslot);
  s.offspeechvoiced = voiced >= 0;
  s.offspeechtime = voiced >= 0 ? voiced : unvoicedtime(s.offspeechtext, fading);
  s.offspeechtick = 0;
  speechwait(c, s.offspeechtime, c.field(4), c.field(5));
}

void textout(const Cmd& c) {
  const Engine& s = state();
  RTextline& t = textline(namearg(c.field(1)));
  if (const std::string text = langtext(c.field(2), "textout"); given(text)) {
    t.realtext = text;
    t.showntext = substitutevars(text, false);
  }
  // A relative position moves the line from where it stands.
  if (const std::string x = c.field(3); given(x)) {
    t.pos.x = float(numberarg(x, t.pos.x));
    t.sollpos.X = round32(t.pos.x);
  }
  if (const std::string y = c.field(4); given(y)) {
    t.pos.y = float(numberarg(y, t.pos.y));
    t.sollpos.Y = round32(t.pos.y);
  }
  if (const std::string font = c.field(5); given(font) && font != "0") t.fontnum = numberarg(font);
  if (!s.fonts.has(t.fontnum) || s.fonts.get(t.fontnum).rowcount == 0) t.fontnum = 1;
  if (given(c.field(6))) t.farbe = colourarg(c, 6);
  if (t.realtext.empty())
    t.zeigen = false;
  else if (!t.zeigen)
    fadein(t);
}

void textalign(const Cmd& c) {
  const std::string how = lowercase(c.field(2));
  textline(namearg(c.field(1))).align = how == "center" ? 1 : how == "right" ? 2 : 0;
}

void bindtext(const Cmd& c) {
  RTextline& t = textline(namearg(c.field(1)));
  const std::string to = lowercase(c.field(2));
  t.binded = to == "menu" ? 2 : to == "any" ? 3 : to == "taskbar" ? 4 : 1;
  t.bindtext = t.binded == 1 ? to : std::string();
}

void texthide(const Cmd& c) { textline(namearg(c.field(1))).goesdown = true; }

void hidealltext(const Cmd&) {
  Engine& s = state();
  for (int32_t k = 1; k <= 1000; ++k)
    if (!s.textlines.get(k).goesdown) s.textlines[k].goesdown = true;
}

void showalltext(const Cmd&) {
  Engine& s = state();
  for (int32_t k = 1; k <= 1000; ++k)
    if (!s.textlines.get(k).realtext.empty()) fadein(s.textlines[k]);
}

void movetext(const Cmd& c) {
  Engine& s = state();
  const int32_t k = strtoint(namearg(c.field(1)));
  if (k < 1 || k > 1000) return;
  RTextline& t = s.textlines[k];
  t.sollpos.X = numberarg(c.field(2), t.sollpos.X);
  t.sollpos.Y = numberarg(c.field(3), t.sollpos.Y);
  const double d = speedshares(t.speedxy, t.pos, t.sollpos);
  const std::string time = substitutevars(c.field(4), false);
  int32_t wait = 0;
  if (time.size() >= 2 && lowercase(time.substr(time.size() - 2)) == "ms") {
    t.movetime = c.instant ? 0 : strtoint(time.substr(0, time.size() - 2));
    t.movespeed = t.movetime > 0 ? d / (t.movetime / 20.0) : kAtOnce;
    wait = t.movetime / 20 + 1;
  } else {
    const int32_t digit = strtoint(time);
    const int32_t speed = !c.instant && digit >= 0 && digit <= 9 ? kMoveSpeeds[digit] : kAtOnce;
    t.movespeed = speed;
    wait = round32(d) / speed + 1;
  }
  if (lowercase(c.field(5)) == "wait" && !c.instant) routewaitfrom(c, wait);
}

void showinfo(const Cmd& c) {
  const std::string flag = lowercase(c.field(2));
  const std::string text = substitutevars(langtext(c.field(1), "showinfo"), false);
  state().infotext = (flag == "true" || flag == "1" ? "1" : "0") + text;
}

void infotextcolor(const Cmd& c) { state().infotextcolor = colourarg(c, 1); }

void offtextcolor(const Cmd& c) { state().offtextcolor = colourarg(c, 1); }

void entertext(const Cmd& c) {
  Engine& s = state();
  std::string shown = c.field(1);
  if (shown.find('[') == std::string::npos) shown = "[" + shown + "]";
  const std::size_t open = shown.find('[');
  const std::size_t close = shown.find(']', open);
  // Variable names are lower case everywhere else, so a script can read what was typed.
  const std::string name = lowercase(
      shown.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
  int32_t k = 0;
  for (int32_t i = 1; i <= 3000 && k == 0; ++i)
    if (s.gameints.get(i).name == name) k = i;
  for (int32_t i = 1; i <= 3000 && k == 0; ++i)
    if (s.gameints.get(i).name.empty()) k = i;
  if (k == 0) {
    syslog("entertext: no room for the variable '" + name + "' (all 3000 are taken)");
    return;
  }
  Rgameint& v = s.gameints[k];
  Entertextstuff& e = s.entertext;
  e.displaytext = shown;
  e.startpos = int32_t(utf8length(std::string_view(shown).substr(0, open)));
  e.backup = v.name == name ? v.text : std::string();
  v.name = name;
  v.isstring = true;
  v.text.clear();
  e.giveover = k;
  e.pos.X = fieldpos(c.field(2), e.pos.X, s.gamewidth);
  e.pos.Y = fieldpos(c.field(3), e.pos.Y, s.gameheight);
  if (const std::string font = c.field(4); font != "-1")
    e.font = font.empty() ? s.defaultfont : numberarg(font);
  if (const std::string most = c.field(5); most != "-1")
    e.maxchar = most.empty() ? 20 : numberarg(most);
  e.color = c.field(6).empty() ? s.offtextcolor : colourarg(c, 6);
  e.showntext = substitutevars(e.displaytext, false);
  e.active = true;
  e.cursorpos = 0;
}

}  // namespace eng::cmd
