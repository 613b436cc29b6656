/*
 * Draws the text layers over the game picture from the engine state: free screen lines, the
 * text-entry field and its caret, the action line, character speech, the narrator, and the info
 * line by the cursor. Each function checks its own conditions and returns early. drawactionline
 * also writes actiontextvar for the scripts. Speech and the narrator are in room coordinates and
 * have the shown room's scroll subtracted, while screen lines use their positions as given.
 */
#include "render/overlaytexts.h"

#include <algorithm>
#include <cstdint>

#include "render/text.h"
#include "state/fontnumber.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "state/statenames.h"
#include "state/utf8.h"

namespace eng {

namespace {

constexpr int32_t kVerbs = 20;
constexpr int32_t kSpeakers = 127;
constexpr int32_t kInfoFont = 1;

// A font number outside the table is font 1, as everywhere text is drawn.
int32_t lineheight(int32_t font) { return state().fonts.get(usedfont(font)).patheight; }

// The caret shows for 14 ticks, hides for 12, shows for 12 and hides for the rest of the
// tick counter's round of 50.
bool caretshown(int32_t tick) { return tick < 14 || (tick >= 26 && tick <= 37); }

// With no verb chosen the walk word stands in. Otherwise the first of the 20 command pairs whose
// first entry equals the verb gives its second entry, and an unknown verb gives an empty string.
std::string verbtext() {
  const Engine& st = state();
  if (st.currentverb.empty()) return st.walkword;
  for (int32_t k = 1; k <= kVerbs; ++k)
    if (st.commands.get(k).get(1) == st.currentverb) return st.commands.get(k).get(2);
  return "";
}

// Example at the bottom: gameheight 480, a 16-pixel font line, a 60-high bar with slide 0 and
// offset 0 give y 404. At the top the bar adds taskbarsize plus slide instead.
int32_t actionliney() {
  const Engine& st = state();
  const bool bar = st.taskbarenabled && !st.taskbarroomname.empty();
  if (st.taskbarattop) return (bar ? st.taskbarsize + st.taskbarslide : 0) + st.statusoffset;
  int32_t y = st.gameheight - lineheight(kInfoFont);
  if (bar) y += st.taskbarslide - st.taskbarheight;
  return y - st.statusoffset;
}

const Rroom* roomifshown() {
  const Engine& st = state();
  return st.rooms.has(st.currentroom) ? &st.rooms.get(st.currentroom) : nullptr;
}

// One speaking instance: the text stands on the head of the figure as zoomed.
void drawspeaker(const Rroomchar& rc, const Rroom& room) {
  const Rcharacter& ch = sourcechar(rc);
  const int32_t a = rc.aktion;
  // Only actions 1 to 36 have a middle point; any other action uses 0, which puts the text at the
  // feet.
  const long double middle = a >= 1 && a <= 36 ? ch.middle.get(a).Y : 0;
  const int32_t x = round32((long double)rc.position.x - rc.walkpixel.x) - room.position.X;
  // With middle 80 and zoom 0.5 the text goes 80 up and 40 back down, so it stands 40 pixels above
  // the position, at the head of the half-size figure.
  const int32_t y = round32((long double)rc.position.y - middle - rc.walkpixel.y) -
                    room.position.Y + round32((1 - (long double)rc.zoom) * middle);
  drawwrappedtext(rc.speaktext, x, y, uint32_t(ch.textcolor), rc.speakfont, rc.fadetime);
}

bool speaking(const Rroomchar& rc, const Rroom& room) {
  return !rc.instance.empty() && rc.iswhere == room.name && rc.speaktime > 0;
}

}  // namespace

void drawscreentexts() {
  const Engine& st = state();
  // A shown line is always among those in use.
  for (long long i : st.textlines.inuse()) {
    const RTextline& t = st.textlines.get(i);
    if (t.binded != 0 || !t.zeigen || t.showntext.empty()) continue;
    // Fade values outside 0 to 255 are clamped rather than wrapped into the byte.
    drawtext(t.showntext, uint32_t(t.farbe), t.fontnum, t.pos.x, t.pos.y,
             uint8_t(std::clamp(t.fadebyte, 0, 255)), t.align);
  }
}

void drawtextentry() {
  const Engine& st = state();
  const Entertextstuff& e = st.entertext;
  if (!e.active) return;
  const float x = float(e.pos.X), y = float(e.pos.Y);
  if (!e.showntext.empty()) drawtext(e.showntext, uint32_t(e.color), e.font, x, y, 255, 0);
  if (!caretshown(st.tickcount)) return;
  // The caret follows the text up to startpos + cursorpos, kept at 0 or more, measured in the
  // entry font.
  const int32_t typed = std::max(e.startpos + e.cursorpos, 0);
  const std::string before = charsat(e.showntext, 1, std::size_t(typed));
  drawtext("_", uint32_t(e.color), e.font, x + float(textwidth(before, e.font)), y, 255, 0);
}

void drawactionline() {
  Engine& st = state();
  // Cleared first, so it stays empty whenever the line is not built.
  st.actiontextvar.clear();
  if (st.fadestate != kFadeFull || st.cutmode.incutscene || st.textmode.intextscene) return;
  const std::string thing = fromchar(st.infotext, 2);
  std::string s = verbtext() + " " + thing;
  // The status text replaces everything. The action text is joined to the thing with no space
  // between.
  if (!st.statustext.empty())
    s = st.statustext;
  else if (!st.actiontext.empty())
    s = st.actiontext + thing;
  st.actiontextvar = s;
  // What follows only draws, since actiontextvar is already set.
  if (!st.taskbarallowed || !st.taskbarshown || st.menuopen || st.menuroomopen) return;
  const int32_t x = st.gamewidth / 2 - textwidth(s, kInfoFont) / 2;
  drawtext(s, uint32_t(st.infotextcolor), kInfoFont, float(x), float(actionliney()), 255, 0);
}

void drawspeech() {
  const Engine& st = state();
  const Rroom* room = roomifshown();
  if (!st.showtext || !room) return;
  const Rroomchar* player = nullptr;
  for (int32_t i = 1; i <= kSpeakers; ++i) {
    const Rroomchar& rc = st.roomchars.get(i);
    if (!speaking(rc, *room)) continue;
    // Only the first player instance found is kept, and it is drawn after the loop so its speech
    // lies over the others. Later instances with the player's name are skipped.
    if (rc.instance == st.playername) {
      if (!player) player = &rc;
      continue;
    }
    drawspeaker(rc, *room);
  }
  if (player) drawspeaker(*player, *room);
}

void drawnarrator() {
  const Engine& st = state();
  if (st.offspeechtime <= 0 || (!st.showtext && st.offspeechvoiced)) return;
  // Without a room on screen the narrator stands at screen pixels.
  const Rroom* room = roomifshown();
  const point scroll = room ? room->position : point{};
  drawwrappedtext(st.offspeechtext, st.offspeechx - scroll.X, st.offspeechy - scroll.Y,
                  uint32_t(st.offtextcolor), st.offspeechfont, st.offspeechtick);
}

void drawinfoline() {
  const Engine& st = state();
  if (st.cutmode.incutscene || st.fadestate != kFadeFull || st.menuopen) return;
  // Only an info text whose first character is '1' is drawn.
  if (st.infotext.empty() || st.infotext[0] != '1') return;
  const int32_t f = st.textmode.intextscene ? 1 : st.mouserec.currentbefehl;
  const point click = st.mouserec.clickpoint.has(f) ? st.mouserec.clickpoint.get(f) : point{};
  const int32_t cx = st.mousepos.X - click.X, cy = st.mousepos.Y - click.Y;
  // Measured with the flag character, drawn without it.
  const int32_t w = textwidth(st.infotext, kInfoFont);
  int32_t x = cx - w / 2;
  if (x < 0) x = 0;
  // Example: width 100, game width 640 and cursor x 620 give 570, which then becomes 540 so the
  // right edge stays on screen.
  if (x + w > st.gamewidth) x = st.gamewidth - w;
  drawtext(fromchar(st.infotext, 2), uint32_t(st.infotextcolor), kInfoFont, float(x),
           float(cy - lineheight(kInfoFont)), 255, 0);
}

}  // namespace eng
