#include "shell/roomfades.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "scripting/blocks.h"
#include "scripting/dispatch.h"
#include "scripting/gamecommands.h"
#include "scripting/lookup.h"
#include "state/fadestyles.h"
#include "state/imagekeys.h"
#include "state/imageslots.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/scripttext.h"
#include "state/silence.h"
#include "state/statenames.h"
#include "state/walkwaits.h"

namespace eng {

namespace {

// ---- Transition styles ------------------------------------------------------------------------

// How far one tick moves the fade level in each style, and where a fade-out ends. Style 0 has no
// steps: it switches at once. The blend styles' fade-out step depends on what comes after it.
struct Fadesteps {
  int32_t in;
  int32_t out;
  int32_t outend;  // the fade-out ends once the level is at or below this
};

constexpr Fadesteps kFadesteps[] = {
    {0, 0, 0},    // 0 direct
    {11, 11, 1},  // 1 fadeblack
    {11, 11, 1},  // 2 rectangle
    {7, 7, 1},    // 3 circle
    {3, 3, 90},   // 4 shutters
    {7, 7, 1},    // 5 clock
    {8, 0, 0},    // 6 blend
    {3, 0, 0},    // 7 blendslow
};

// A style outside 0..7 (a save game may hold one) has no steps, and its fade would never end:
// it fades as the nearest style there is.
int32_t knownstyle(int32_t style) { return clampfadestyle(style); }

bool blendstyle(int32_t style) { return style >= kFirstBlendStyle; }

bool beginswithloadroom(std::string_view text) {
  constexpr std::string_view kWord = "loadroom";
  return lowercase(text.substr(0, kWord.size())) == kWord;
}

// A blend into the next room is quick; a blend into nothing (unloadroom) is slow.
int32_t fadeoutstep(int32_t style) {
  if (!blendstyle(style)) return kFadesteps[style].out;
  return beginswithloadroom(state().queuedcommand) ? 50 : 5;
}

// ---- Rooms ------------------------------------------------------------------------------------

bool isroom(int32_t index) { return state().rooms.has(index); }

// The room at `index` for changing, or null for an index that names no room slot (-1 from a
// room name that matched nothing, 0 for an overlay the game does not have).
Rroom* roomat(int32_t index) { return isroom(index) ? &state().rooms[index] : nullptr; }

const std::string& roomname(int32_t index) {
  static const std::string kNone;
  return isroom(index) ? state().rooms.get(index).name : kNone;
}

void queueblock(std::string_view event) {
  const Engine& s = state();
  if (isroom(s.currentroom)) geteventblock(s.rooms.get(s.currentroom).skript, event, false, "on");
}

// ---- Taskbar ----------------------------------------------------------------------------------

void taskbarslide() {
  Engine& s = state();
  if (!s.taskbarenabled) return;
  const int32_t out = s.taskbarsize - s.taskbarhide;
  int32_t& pos = s.taskbarslidepos;
  if (s.taskbarmode == 1) {
    pos = s.taskbarvisible ? 0 : out;
  } else if (s.taskbarmode > 1) {
    if (s.taskbarvisible && pos > 0) pos = std::max(pos - 10, 0);
    if (!s.taskbarvisible && pos < out) pos = std::min(pos + 10, out);
  }
  s.taskbarslide = s.taskbarattop ? -pos : pos;
}

// ---- Following the player ---------------------------------------------------------------------

// The room the player stands in is the room shown: when a command has moved the player, or a
// room was faded out with nothing queued after it, the player's room is loaded.
void followplayer() {
  Engine& s = state();
  if (s.cutmode.incutscene || s.playername == kNobody) return;
  if (s.fadestate != kFadeFull && s.fadestate != kFadeEmpty) return;
  const int32_t player = roomcharindex(s.playername);
  if (player < 0) return;
  const std::string& where = s.roomchars.get(player).iswhere;
  if (where == roomname(s.currentroom)) return;
  for (int32_t r = 1; r <= s.roomcount && isroom(r); ++r) {
    if (s.rooms.get(r).name != where) continue;
    docommand("loadroom (\"" + where + "\")");
    return;
  }
}

// ---- Fade-in ----------------------------------------------------------------------------------

// A loop block is queued afresh; its first line is the text the loop runs and its braces are
// tabled once for the jumps of its conditions.
void queueloop(std::string_view event, stringlist& queue, std::string& text, int32_t kind) {
  queue.clear();
  queueblock(event);
  text = queue.empty() ? std::string() : queue.front();
  bracetable(kind, text);
}

void rewindreader(int32_t slot) {
  Engine& s = state();
  s.cursorlines[slot] = 0;
  s.cursorcolumns[slot] = 1;
}

// The first tick of a fade-in: the room's enter block and its two loops. The scripts of this
// tick have already run, so they start at the next.
void startroomscripts() {
  Engine& s = state();
  queueblock("enter");
  queueloop("loop1", s.loop1queue, s.loop1text, 1);
  queueloop("loop2", s.loop2queue, s.loop2text, 2);
  rewindreader(2);
  rewindreader(3);
}

void fadein() {
  Engine& s = state();
  if (s.fadeinstarting) {
    s.fadeinstarting = false;
    startroomscripts();
  }
  const int32_t style = knownstyle(s.fadestyle);
  if (style == 0 || s.fadelevel >= 255)
    s.fadestate = kFadeFull;
  else
    s.fadelevel = std::min(s.fadelevel + kFadesteps[style].in, 255);
  // A transition given for one room change only ends here.
  if (s.fadestate == kFadeFull && s.nextfadestyle != -1) {
    s.fadestyle = s.nextfadestyle;
    s.nextfadestyle = -1;
  }
}

// ---- The empty screen -------------------------------------------------------------------------

void freeroompictures() {
  const Engine& s = state();
  for (int32_t k = 1; k <= kImageSlots; ++k)
    if (s.images.get(k).name.starts_with(kRoomImagePrefix)) freeimage(k);
}

// The frames of the objects of the room that was shown forget their cached slots: the freed
// slots may hold other pictures by the time they are drawn again. States never written hold no
// picture and are left unallocated.
void forgetobjectframes() {
  Engine& s = state();
  if (!isroom(s.currentroom)) return;
  const Rroom& room = s.rooms.get(s.currentroom);
  for (int32_t o = 1; o <= room.maxobj && room.objekt.has(o); ++o) {
    const Rroomobj& ro = room.objekt.get(o);
    if (ro.instance.empty() || !s.objects.has(ro.sourcenum)) continue;
    auto& frames = s.objects[ro.sourcenum].frame;
    for (int32_t st = 0; st < kObjectStates; ++st) {
      const int32_t first = st * kFramesPerAnimation + 1;
      if (!frames.allocated(first)) continue;
      for (int32_t f = first; f < first + kFramesPerAnimation; ++f) {
        frames[f].image1num = kNotLookedUp;
        frames[f].image2num = kNotLookedUp;
      }
    }
  }
}

// Objects changed by instobj go back to the state they had before.
void restoreobjectstates() {
  Engine& s = state();
  for (int32_t r = 1; r <= s.roomcount && isroom(r); ++r) {
    Rroom& room = s.rooms[r];
    for (int32_t o = 1; o <= room.maxobj && room.objekt.has(o); ++o) {
      if (room.objekt.get(o).inst_zustand == -1) continue;
      Rroomobj& ro = room.objekt[o];
      ro.zustand = ro.inst_zustand;
      ro.inst_zustand = -1;
    }
  }
}

// The tick in which the fade-out leaves the screen empty.
void emptyscreen() {
  Engine& s = state();
  queueblock("exit");
  silencecharacters();
  // The room's loops end with it, a wait for a walk among theirs.
  s.loop1wait = 0;
  s.loop2wait = 0;
  forgetwalkwaits(&Rroomchar::dowait2);
  forgetwalkwaits(&Rroomchar::dowait3);
  freeroompictures();
  forgetobjectframes();
  // A name no thing has: the next hover test sees a change and sends its events anew.
  s.lasthovername = "none";
  s.hovername = "jaaaaaaa";
  s.currentroom = kNoRoom;
  s.infotext.clear();
  restoreobjectstates();
  if (s.queuedcommand == kQueuedLoad) {
    s.queuedcommand.clear();
    loadgame(-1);
  } else if (!s.queuedcommand.empty()) {
    s.queuedcountdown = 5;  // the queued command runs four ticks from now
  }
}

void fadeout() {
  Engine& s = state();
  const int32_t style = knownstyle(s.fadestyle);
  if (style == 0 || s.fadelevel <= kFadesteps[style].outend) {
    s.fadestate = kFadeEmpty;
    emptyscreen();
    return;
  }
  s.fadelevel = std::max(s.fadelevel - fadeoutstep(style), 0);
}

// ---- Scrolling --------------------------------------------------------------------------------

int32_t toward(int32_t pos, int32_t target, int32_t speed) {
  const int64_t p = pos;
  if (p < target) return int32_t(std::min<int64_t>(p + speed, target));
  if (p > target) return int32_t(std::max<int64_t>(p - speed, target));
  return pos;
}

void scrollroom(int32_t index) {
  Rroom* r = roomat(index);
  if (!r) return;
  if (r->position.X < 0) r->position = r->sollpos;  // a view never placed jumps to its target
  const int32_t speed = state().scrollspeed;
  r->position.X = toward(r->position.X, r->sollpos.X, speed);
  r->position.Y = toward(r->position.Y, r->sollpos.Y, speed);
}

void scrollrooms() {
  Engine& s = state();
  if (s.fadestate != kFadeIn && s.fadestate != kFadeFull) return;
  // A skipped cutscene ends with the view where it belongs, not on its way there.
  if (s.cutmode.incutscene && s.cutmode.jumpover)
    if (Rroom* r = roomat(s.currentroom)) r->position.X = -1;
  scrollroom(s.currentroom);
  if (s.subroomshown) scrollroom(s.subroomindex);
  if (s.taskbarenabled) scrollroom(s.taskbarroomindex);
  if (!s.anyroomname.empty()) scrollroom(s.anyroomindex);
}

}  // namespace

void roomtransitions() {
  Engine& s = state();
  taskbarslide();
  followplayer();
  if (s.fadestate == kFadeIn) fadein();
  if (s.fadestate == kFadeOut) fadeout();
  scrollrooms();
}

void fadeinatplayer() {
  Engine& s = state();
  if (s.fadestate != kFadeIn || s.cutmode.incutscene || s.playername == kNobody) return;
  if (Rroom* r = roomat(s.currentroom)) r->position = r->sollpos;
}

}  // namespace eng
