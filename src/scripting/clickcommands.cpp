// Commands that act like the player: choosing a cursor or a verb, and clicks on things.
#include "scripting/clickcommands.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "scripting/blocks.h"
#include "scripting/dispatch.h"
#include "scripting/hoververb.h"
#include "scripting/lookup.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng::cmd {

namespace {

// The verb of a cursor command number: row c - 2 of the verb table; none below 3.
std::string verbof(int32_t c) { return c < 3 ? std::string() : state().commands.get(c - 2).get(1); }

// A click with the current verb on a thing with this script: its click block is queued, its
// verb block becomes the pending action, and without one the player's "cant" + verb block or
// else its "cantall" block does.
void clickon(const stringlist& script) {
  Engine& s = state();
  geteventblock(script, "click", false, "on");
  geteventblock(script, s.currentverb, true, "on");
  if (s.pendingaction.empty()) storecantblock();
}

// The kinds of hover name that carry the number of a thing; the walk target, the coin's own
// buttons and the names no thing has ("jaaaaaaa", 22 letters a, empty) carry none.
constexpr std::string_view kNumberedkinds[] = {"ite", "chr", "obj", "sub", "any", "bed"};

// The room a coin target of this kind names an object of; -1 when that room is not there.
int32_t objectroom(std::string_view kind) {
  const Engine& s = state();
  if (kind == "obj") return s.currentroom;
  if (kind == "sub") return s.subroomindex;
  if (kind == "any") return s.anyroomindex;
  return s.taskbarroomindex;
}

// The command that applies the verb to the thing the verb coin was opened on; empty when the
// coin was opened on nothing that can be clicked.
std::string coinclick(const std::string& target) {
  const Engine& s = state();
  std::string_view kind = std::string_view(target).substr(0, 3);
  if (std::find(std::begin(kNumberedkinds), std::end(kNumberedkinds), kind) ==
      std::end(kNumberedkinds))
    return {};
  int32_t n = strtoint(std::string_view(target).substr(3));
  if (kind == "ite") return "itemsimclick (" + s.items.get(n).name + ")";
  if (kind == "chr") return "charsimclick (" + s.roomchars.get(n).instance + ")";
  int32_t room = objectroom(kind);
  if (room == -1) return {};
  return "simclick (" + s.rooms.get(room).objekt.get(n).instance + ")";
}

}  // namespace

void instmouse(const Cmd& c) {
  Engine& s = state();
  Rmouse& m = s.mouserec;
  int32_t n = numberarg(c.arg);
  if (n < 1 || n > 8) return;
  if (!m.intelligent && !m.donothing) return;
  if (m.rightclick == 2 && !m.donothing) return;
  m.instmouse = n;
  if (!s.currentverb.empty()) return;
  m.currentbefehl = n + 1;
  s.currentverb = verbof(m.commands.get(n + 1));
  s.verbreset = false;
}

void command(const Cmd& c) {
  Engine& s = state();
  Rmouse& m = s.mouserec;
  std::string verb = lowercase(c.field(1));
  if (m.rightclick == 1 || s.coinopen) {
    for (int32_t i = 2; i <= 8; ++i) {
      int32_t v = m.commands.get(i);
      if (v > 2 && verbof(v) == verb) {
        m.currentbefehl = i;
        break;
      }
    }
  }
  if (m.rightclick == 1 && verb.empty()) m.currentbefehl = 1;
  s.currentverb = verb;
  if (!s.coinopen) return;
  std::string click = coinclick(s.cointarget);
  if (!click.empty()) docommand(click);
  docommand("coinreturn()");
}

void simclick(const Cmd& c) {
  eachroomobject(namearg(c.arg), [](Rroomobj& o) { clickon(o.skript); });
}

void charsimclick(const Cmd& c) {
  int32_t i = roomcharindex(namearg(c.arg));
  if (i >= 0) clickon(state().roomchars.get(i).charskript);
}

void itemsimclick(const Cmd& c) {
  int32_t i = itemindex(namearg(c.arg));
  if (i >= 0) clickon(state().items.get(i).skript);
}

}  // namespace eng::cmd
