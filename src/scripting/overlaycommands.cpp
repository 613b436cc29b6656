#include "scripting/overlaycommands.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamefiles/loadermedia.h"
#include "gamefiles/missingimages.h"
#include "scripting/blocks.h"
#include "scripting/dispatch.h"
#include "scripting/lookup.h"
#include "state/evalexpr.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng::cmd {

namespace {

// What the sub room and the verb coin each keep of the room they show and its fade.
struct Overlay {
  int32_t& index;
  int32_t& fadetotal;
  int32_t& fadepos;
  int32_t& colour;
  uint8_t& alpha;
  bool& fadein;
  bool& shown;
};

Overlay subroomoverlay(Engine& s) {
  return {s.subroomindex, s.subroomfadetotal, s.subroomfadepos, s.subroomcolor,
          s.subroomalpha, s.subroomfadein,    s.subroomshown};
}

Overlay coinoverlay(Engine& s) {
  return {s.coinroomindex, s.coinfadetotal, s.coinfadepos,  s.coinroomcolor,
          s.coinroomalpha, s.coinfadein,    s.coinroomshown};
}

// The room an opening command names. An unknown one leaves the overlay as it stands: pointing
// it at room 1 would show that room's pictures over the game while the script meant another.
int32_t overlayroom(const Cmd& c) {
  const std::string name = namearg(c.field(1));
  const int32_t room = roomnamed(name);
  if (room == -1) syslog(std::string(c.name) + ": no room is called '" + name + "'; nothing opens");
  return room;
}

// The fade time in milliseconds (0 when not given) as ticks of 20 ms. A negative time would
// leave the fade counter below its start for good and the room drawn fully transparent while it
// still takes the mouse, so it counts as no fade.
int32_t fadeticks(const Cmd& c) {
  const std::string t = c.field(2);
  const int32_t ms = t.empty() ? 0 : numberarg(t, 0);
  return ms > 0 ? int32_t(roundratio(ms, 20)) : 0;
}

// Shows the room in the overlay, fading in from nothing, and sends the room its "enter". A room
// shown there before is replaced without its "exit".
void openoverlay(const Overlay& o, int32_t room, int32_t ticks) {
  Engine& s = state();
  o.index = room;
  o.fadetotal = ticks;
  o.fadepos = 0;
  o.colour = 0x00FFFFFF;
  o.alpha = 0;
  geteventblock(s.rooms.get(room).skript, "enter", false, "on");
  s.infotext.clear();
  s.pendingaction.clear();
  o.fadein = true;
  o.shown = true;
}

// The pictures of a sub room: its main picture (its parallax layer is not drawn there) and the
// frames of its objects.
void loadsubroomimages(const Rroom& room) {
  std::vector<std::string> names{room.mainimage};
  std::vector<std::string> frames = roomobjectimages(room);
  names.insert(names.end(), frames.begin(), frames.end());
  loadmissingimages("sub", names);
}

// The scroll position of the inventory on show and its number of entries, handed to `step` for
// the new position: the global inventory while nobody is the player, else the player's own.
// Nothing moves when the player names no character.
void scrollinventory(const std::function<int64_t(int64_t pos, int64_t count)>& step) {
  Engine& s = state();
  const int32_t k = s.currentinventory;
  if (s.playername == kNobody) {
    uint16_t& pos = s.inventoryscroll[k];
    pos = static_cast<uint16_t>(step(pos, int64_t(s.inventorylists.get(k).size())));
    return;
  }
  const int32_t player = roomcharindex(s.playername);
  if (player < 0) return;
  Rroomchar& rc = s.roomchars[player];
  int32_t& pos = rc.inventory_pos[k];
  pos = static_cast<int32_t>(step(pos, int64_t(rc.inventory.get(k).size())));
}

}  // namespace

void subroom(const Cmd& c) {
  Engine& s = state();
  const int32_t ticks = fadeticks(c);
  const int32_t room = overlayroom(c);
  if (room == -1) return;
  const Rroom& r = s.rooms.get(room);
  loadsubroomimages(r);
  if (r.name == s.menuroomname) s.menuroomopen = true;
  openoverlay(subroomoverlay(s), room, ticks);
}

// Loads no pictures: the game's coin room had its pictures loaded with the game.
void coinsub(const Cmd& c) {
  Engine& s = state();
  const int32_t ticks = fadeticks(c);
  const int32_t room = overlayroom(c);
  if (room == -1) return;
  openoverlay(coinoverlay(s), room, ticks);
}

void popupcoin(const Cmd&) {
  Engine& s = state();
  if (!s.coinenabled || s.coinopen) return;
  // Read first: a coin room that is not there leaves the coin closed.
  const std::string open =
      "coinsub(" + s.rooms.get(s.coinroomid).name + ";" + inttostr(s.coinfadetime) + ")";
  s.cointarget = s.hovername;
  // The coin's contents stay on the screen; when they are larger than it, the right and bottom
  // edges win.
  const rectangle& b = s.coinbounds;
  int32_t x = s.mousepos.X - s.coinoffsetx;
  int32_t y = s.mousepos.Y - s.coinoffsety;
  if (b.Left + x < 0) x = -b.Left;
  if (b.Top + y < 0) y = -b.Top;
  if (b.Right + x > s.gamewidth) x = s.gamewidth - b.Right;
  if (b.Bottom + y > s.gameheight) y = s.gameheight - b.Bottom;
  s.coinpos = {x, y};
  s.coinopen = true;
  docommand(open);
}

// The fade-out ends in "realreturn", run by the tick.
void returnsubroom(const Cmd&) { state().subroomfadein = false; }

// The fade-out ends in "realcoinreturn", run by the tick.
void coinreturn(const Cmd&) { state().coinfadein = false; }

void realreturn(const Cmd&) {
  Engine& s = state();
  if (!s.subroomshown) return;
  s.menuroomopen = false;
  s.subroomshown = false;
  // A name no thing has: the next hover test sees a change and sends its events anew.
  s.lasthovername = "none";
  s.hovername = "jaaaaaaa";
  s.mouseovername.clear();
  geteventblock(s.rooms.get(s.subroomindex).skript, "exit", false, "on");
}

void realcoinreturn(const Cmd&) {
  Engine& s = state();
  if (!s.coinroomshown) return;
  s.menuroomopen = false;
  s.coinroomshown = false;
  geteventblock(s.rooms.get(s.coinroomindex).skript, "exit", false, "on");
  s.coinpos = {0, 0};
  s.coinopen = false;
}

void showinv(const Cmd& c) {
  Engine& s = state();
  const std::string n = evalexpr(c.arg);
  if (n.size() == 1 && n[0] >= '1' && n[0] <= '5') s.currentinventory = n[0] - '0';
}

void inv_up(const Cmd& c) {
  const int64_t n = strtoint(c.arg);
  scrollinventory([n](int64_t pos, int64_t) { return pos - n > 0 ? pos - n : 1; });
}

void inv_down(const Cmd& c) {
  const int64_t n = strtoint(c.arg);
  scrollinventory([n](int64_t pos, int64_t count) { return pos + n <= count ? pos + n : pos; });
}

}  // namespace eng::cmd
