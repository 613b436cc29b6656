#include "input/menu.h"

#include <filesystem>
#include <string>
#include <vector>

#include "gamefiles/savefile.h"
#include "gamefiles/savegame.h"
#include "input/keycodes.h"
#include "platform/frametimer.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "scripting/dispatch.h"
#include "state/codepage.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/savesfolder.h"
#include "state/statenames.h"
#include "state/textfile.h"
#include "state/utf8.h"

namespace eng {

namespace {

// Below this frame rate the game counts as running on a slow machine.
constexpr int kLowfps = 50;

struct Area {
  int32_t left, right, top, bottom;  // inclusive
  bool holds(point p) const { return p.X >= left && p.X <= right && p.Y >= top && p.Y <= bottom; }
};

struct Entry {
  const char* name;
  Area area;  // in panel coordinates
};

// In the order of the hover test: a later entry wins where two overlap.
constexpr Entry kEntries[] = {
    {"load", {181, 229, 21, 39}},      {"save", {181, 229, 51, 69}},
    {"new", {181, 229, 101, 119}},     {"quit", {181, 229, 131, 149}},
    {"textspeed", {1, 239, 181, 209}}, {"textonoff", {1, 239, 211, 239}},
};
constexpr Area kSlotarea{1, 169, 4, 177};

// The answers of the yes/no box, from the middle of the screen.
constexpr Entry kAnswers[] = {{"yes", {-31, -11, 3, 23}}, {"no", {-10, 9, 3, 23}}};

// "saves.ini" is in the system's code page, as the program writes it at its first start.
int systemcodepage() { return localecodepage(state().runtime.userlocale); }

// The menu holds the sound output while it is open, and lets go of it once only, however many
// ways it is sent off.
void pausesound(bool pause) {
  bool& paused = state().runtime.menupausedsound;
  plat::SoundSystem* sound = plat::services().sound;
  if (!sound || paused == pause) return;
  paused = pause;
  if (pause)
    sound->pauseAll();
  else
    sound->resumeAll();
}

// The slot row under panel row y: only the ten slots there are. With a system font under 18
// pixels the slot area reaches rows past the tenth; they select nothing.
std::string slotunder(int32_t y) {
  const int32_t h = state().systemfontheight;
  if (h <= 0) return {};
  const int32_t slot = y / h + 1;
  return slot >= 1 && slot <= kMenuslots ? "slot" + inttostr(slot) : std::string();
}

void openbuiltinmenu() {
  Engine& s = state();
  if (!s.fpschecked) {
    const plat::FrameTimer* timer = plat::services().timer;
    s.lowfps = timer && timer->frameRate() < kLowfps;
    s.fpschecked = true;
  }
  readslotnames();
  s.menuopen = true;
  s.menufadepos = 0;
  s.menufadein = true;
  s.menuhover.clear();
  // The mouse may already stand on an entry: a click there acts without a move first.
  menuhover(s.mousepos);
  pausesound(true);
}

// The menu room: a sub room that is not the menu room goes first, then the menu room opens or
// closes.
void menuroomesc() {
  Engine& s = state();
  const bool othersub = s.subroomshown && s.rooms.has(s.subroomindex) &&
                        s.rooms.get(s.subroomindex).name != s.menuroomname;
  if (othersub) docommand("return()");
  if (s.menuroomopen) {
    docommand("return()");
    s.menuroomopen = false;
  } else if (!s.subroomshown) {
    docommand("subroom (" + s.menuroomname + ";" + inttostr(int64_t{s.menufadetotal} * 20) + ")");
    s.menuroomopen = true;
  }
}

void closebuiltinmenu() {
  Engine& s = state();
  s.menuopen = false;
  pausesound(false);
  writeslotnames();
}

// The slot is checked whole before anything is asked: a save that is damaged, cannot be read or
// is gone is named on the console with the reason, and the game goes on as it was. Only the slot
// is asked for, in one request, so that a refusal cannot leave another waiting: a load sets what
// a save does not hold as a new game has it, and a request for the restart point before it would
// only be replaced while the room fades out (the menu is open only over a room shown), or, with
// the slot refused, be loaded alone, taking the room and the scripts away.
void loadslot() {
  Engine& s = state();
  s.menufadein = false;
  closebuiltinmenu();
  if (!savereadable(s.saveslot)) return;
  docommand("loadgame(" + inttostr(s.saveslot) + ")");
}

void saveslot() {
  closebuiltinmenu();
  docommand("savegame(" + inttostr(state().saveslot) + ")");
}

// The window is asked to close as the quit command asks it. The names are written first: a
// close may come before anything else runs.
void quitgame() {
  writeslotnames();
  docommand("quit()");
}

void menuentryclick() {
  Engine& s = state();
  const std::string& hover = s.menuhover;
  if (hover == "new" || hover == "quit") {
    s.menuconfirm = true;
  } else if (hover == "load") {
    loadslot();
  } else if (hover == "save") {
    saveslot();
  } else if (hover == "textonoff") {
    s.showtext = !s.showtext;
  } else if (hover == "textspeed") {
    s.textspeedlevel = s.textspeedlevel < 3 ? 4 : s.textspeedlevel - 1;
  } else if (hover.starts_with("slot")) {
    int32_t n = 0;
    if (trystrtoint(std::string_view(hover).substr(4), n) && n >= 1 && n <= kMenuslots)
      s.saveslot = n;
  }
}

// Yes to the box's question, clicked or typed: quit, or a new game. The menu closes before the
// new game begins: the tick holds while it is open, so the fade the restart begins would never
// end.
void answeryes() {
  Engine& s = state();
  s.menuconfirm = false;
  if (s.menuhover == "quit") return quitgame();
  if (s.menuhover != "new") return;
  closebuiltinmenu();
  docommand("restart()");
}

bool slotnamechar(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
}

// The name of the selected slot, typed into.
void editslotname(char32_t c) {
  Engine& s = state();
  if (!s.slotnames.has(s.saveslot)) return;
  std::string& name = s.slotnames[s.saveslot];
  if (c == kBackspace) {
    if (!name.empty()) name = charsat(name, 1, utf8length(name) - 1);
  } else if (slotnamechar(c) && utf8length(name) < kSlotnamelength) {
    name += char(c);
  }
}

// Whether Esc, outside a cutscene, reaches the menu now: over a room that stands whole, with no
// dialogue being laid out, while the game allows the menu.
bool escreachesmenu() {
  const Engine& s = state();
  const bool dialogue = s.textmode.intextscene && s.textmode.phase != 2;
  return s.fadestate == kFadeFull && !dialogue && s.menuenabled;
}

}  // namespace

void menuesc() {
  Engine& s = state();
  if (!escreachesmenu()) return;
  if (s.usemenuroom) return menuroomesc();
  if (s.menuconfirm) return;
  if (s.menuopen) {
    s.menufadein = false;  // the tick fades it out and then closes it
    pausesound(false);
  } else {
    openbuiltinmenu();
  }
}

bool menuholdsgame() {
  Engine& s = state();
  // The player could no longer close it: it goes as Esc sends it, and the game moves on once it
  // has faded out.
  const bool closable = !s.cutmode.incutscene && !s.usemenuroom && escreachesmenu();
  if (s.menuopen && s.menufadein && !closable) s.menufadein = false;
  // A menu on its way out, whatever sent it (Esc, a save or a load run under it, the line
  // above), asks nothing more and holds the sound no longer.
  if (!s.menuopen || !s.menufadein) {
    s.menuconfirm = false;
    pausesound(false);
  }
  return s.menuopen;
}

void menuhover(point game) {
  Engine& s = state();
  if (s.menuconfirm) {
    const point box{game.X - s.gamewidth / 2, game.Y - s.gameheight / 2};
    s.yesnohover.clear();
    for (const Entry& a : kAnswers)
      if (a.area.holds(box)) s.yesnohover = a.name;
    return;
  }
  const point panel{game.X - (s.gamewidth / 2 - kMenuhalf),
                    game.Y - (s.gameheight / 2 - kMenuhalf)};
  s.menuhover.clear();
  if (kSlotarea.holds(panel)) s.menuhover = slotunder(panel.Y);
  for (const Entry& e : kEntries) {
    if (std::string_view(e.name) == "textonoff" && !s.showtextoption) continue;
    if (e.area.holds(panel)) s.menuhover = e.name;
  }
}

bool menuclick(const std::string&) {
  Engine& s = state();
  if (s.fadestate != kFadeFull || !s.menuopen) return false;
  if (!s.menuconfirm) {
    menuentryclick();
    return false;
  }
  if (s.yesnohover == "no") s.menuconfirm = false;
  if (s.yesnohover == "yes") answeryes();
  return true;
}

void menuchar(char32_t c) {
  Engine& s = state();
  if (!s.menuopen) return;
  if (!s.menuconfirm) return editslotname(c);
  if (c == 'n' || c == kEscTyped) s.menuconfirm = false;
  if (c == 'y' || c == 'z') answeryes();
}

void readslotnames() {
  Engine& s = state();
  std::vector<std::string> lines;
  try {
    lines = readtextfile(savesfolder() / kSlotnamesfile, systemcodepage());
  } catch (const EngineError& e) {
    syslog(std::string("saves.ini: ") + e.what() + "; the slot names stay as they were");
    return;
  }
  for (int32_t i = 1; i <= kMenuslots; ++i)
    s.slotnames[i] = std::size_t(i) <= lines.size() ? lines[i - 1] : std::string();
}

void writeslotnames() {
  const Engine& s = state();
  std::vector<std::string> lines;
  for (int32_t i = 1; i <= kMenuslots; ++i) lines.push_back(s.slotnames.get(i));
  // Behind the menu, as the variable files: a save that follows writes its file only once the
  // names are on disk.
  try {
    writetextfilelater(savesfolder() / kSlotnamesfile, lines, systemcodepage());
  } catch (const EngineError& e) {
    // The menu closes all the same, and a save asked with it says itself why it fails.
    syslog(std::string("saves.ini: ") + e.what() + "; the slot names are not kept");
  }
}

}  // namespace eng
