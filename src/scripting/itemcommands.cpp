// Items, the five inventories of each character and the five global ones used while nobody is
// the player, use-with and give actions started from an item, and picking things up.
#include "scripting/itemcommands.h"

#include <functional>
#include <optional>
#include <string>

#include "scripting/lookup.h"
#include "state/evalexpr.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "state/stringlists.h"
#include "state/utf8.h"

namespace eng::cmd {

namespace {

constexpr int32_t kFollowups = 10;  // arguments 3..12
constexpr int32_t kPickdown = 15;   // the pick-up animation facing down
constexpr int32_t kPickside = 16;   // the pick-up animation facing right or left

// The states an item has: 1..10, one for each ten of its frames.
bool isitemstate(int32_t n) { return n >= 1 && n <= 10; }

void refused(const Cmd& c, int32_t n) {
  syslog(std::string(c.name) + ": state " + inttostr(n) + " is not one of 1..10; left as it was");
}

// An item argument: "givelink" is the item being given.
std::string itemarg(std::string_view field) {
  std::string name = namearg(field);
  return name == "givelink" ? state().givelinkitem : name;
}

// The inventory number: 1..5 as written (evaluated); anything else is the first inventory.
int32_t inventorynumber(std::string_view field) {
  if (field.empty()) return 1;
  int32_t n = 0;
  return trystrtoint(evalexpr(field), n) && n >= 1 && n <= 5 ? n : 1;
}

// One inventory with its parallel counts and its scroll position.
struct Inventory {
  stringlist& names;
  TIntegerList& counts;
  bool global;
  std::function<int64_t()> scroll;
  std::function<void(int64_t)> setscroll;
};

// The inventory arguments 1 and 3 name: "off", "none" and a "self" while nobody is the player
// choose the global ones; an owner no character instance has, none.
std::optional<Inventory> inventoryof(const Cmd& c) {
  Engine& s = state();
  const int32_t k = inventorynumber(c.field(3));
  const std::string owner = selfname(namearg(c.field(1)));
  if (owner == "off" || owner == "none" || owner == kNobody) {
    return Inventory{s.inventorylists[k], s.inventorycounts[k], true,
                     [&s, k] { return int64_t(s.inventoryscroll.get(k)); },
                     [&s, k](int64_t p) { s.inventoryscroll[k] = uint16_t(p); }};
  }
  const int32_t i = roomcharindex(owner);
  if (i < 0) return std::nullopt;
  Rroomchar& rc = s.roomchars[i];
  return Inventory{rc.inventory[k], rc.inventorycount[k], false,
                   [&rc, k] { return int64_t(rc.inventory_pos.get(k)); },
                   [&rc, k](int64_t p) { rc.inventory_pos[k] = int32_t(p); }};
}

// The number of the item a hover name names ("ite" and its number), if it names one.
std::optional<int32_t> itemnumber(const std::string& hovername) {
  int32_t n = 0;
  if (!hovername.starts_with("ite") || !trystrtoint(fromchar(hovername, 4), n)) return std::nullopt;
  return n;
}

// The item clicked goes onto the cursor: the verb coin's target while the coin is open.
void takecursoritem() {
  Engine& s = state();
  std::optional<int32_t> n;
  if (s.coinopen) n = itemnumber(s.cointarget);
  if (!n) n = itemnumber(s.clickedthing);
  if (n) s.cursoritem = *n;
}

// The sentence of the action being built: the verb last used, the thing's label and the word
// that joins it to what it is used on ("with", "to").
void buildactiontext(const std::string& word) {
  Engine& s = state();
  for (int32_t k = 1; k <= 20; ++k) {
    const auto& row = s.commands.get(k);
    if (row.get(1) != s.lastverb) continue;
    s.actiontext = row.get(2) + " " + fromchar(s.linkitemlabel, 2) + " " + word + " ";
    return;
  }
}

}  // namespace

void setitem(const Cmd& c) {
  Engine& s = state();
  const int32_t i = itemindex(itemarg(c.field(1)));
  if (i < 0) return;
  const int32_t n = numberarg(c.field(2));
  // State 0 keeps the state the item has.
  if (n != 0 && !isitemstate(n)) return refused(c, n);
  RItem& it = s.items[i];
  it.zustand_speicher.fill(0);
  it.ani_step.fill(1);
  it.ani_pos.fill(1);
  it.doscriptline = true;
  if (n != 0) it.zustand = n;
  for (int32_t k = 3; k < 3 + kFollowups; ++k) {
    const std::string text = c.field(k);
    if (text.empty()) continue;
    const int32_t f = numberarg(text);
    // 0 is an empty place of the queue: nothing to play, so nothing to jump to either.
    if (f == 0 && c.instant) continue;
    if (f != 0 && !isitemstate(f)) {
      refused(c, f);
      continue;
    }
    // A skipped cutscene leaves the item in the last state of its queue at once.
    if (c.instant)
      it.zustand = f;
    else
      it.zustand_speicher[k - 2] = uint8_t(f);
  }
}

void additem(const Cmd& c) {
  Engine& s = state();
  const std::string item = itemarg(c.field(2));
  std::optional<Inventory> inv = inventoryof(c);
  if (!inv) return;
  const int32_t at = listindexof(inv->names, item);
  if (s.stackitems && at >= 0) {
    inv->counts.Put(at, inv->counts.Get(at) + 1);
    return;
  }
  inv->names.push_back(item);
  inv->counts.Add(1);
}

void delitem(const Cmd& c) {
  Engine& s = state();
  const std::string item = itemarg(c.field(2));
  std::optional<Inventory> inv = inventoryof(c);
  if (!inv) return;
  const int32_t at = listindexof(inv->names, item);
  if (s.stackitems && at >= 0 && inv->counts.Get(at) > 1) {
    inv->counts.Put(at, inv->counts.Get(at) - 1);
    return;
  }
  if (at >= 0) {
    inv->counts.Delete(at);
    inv->names.erase(inv->names.begin() + at);
  }
  // A character's inventory goes back to its top whenever it still holds more than its scroll
  // position; a global one only when an entry went.
  if ((!inv->global || at >= 0) && int64_t(inv->names.size()) > inv->scroll()) inv->setscroll(1);
}

void link(const Cmd& c) {
  Engine& s = state();
  s.currentverb = "link";
  s.linkitem = namearg(c.field(1));
  takecursoritem();
  buildactiontext(s.linkword);
}

void givelink(const Cmd&) {
  Engine& s = state();
  // Read first: no item clicked (0) is a list-index error that changes nothing.
  const std::string given = s.items.get(s.currentitem).name;
  s.currentverb = "givelink";
  s.linkitem = "give";
  s.givelinkitem = given;
  takecursoritem();
  buildactiontext(s.giveword);
}

void pickup(const Cmd& c) {
  Engine& s = state();
  const int32_t i = characterarg(c.field(1));
  if (i < 0) return;
  Rroomchar& rc = s.roomchars[i];
  int32_t a = 0;
  if (rc.startdirection == dirdown) a = kPickdown;
  if (rc.startdirection == dirright || rc.startdirection == dirleft) a = kPickside;
  if (a == 0) return;
  const Rframe& first = sourcechar(rc).frame.get((a - 1) * kFramesPerAnimation + 1);
  if (first.image1.empty() && first.image2.empty()) return;
  // A pick-up already playing keeps the animation it returns to: remembering the pick-up itself
  // would leave the character in it for good.
  if (rc.aktion != kPickdown && rc.aktion != kPickside) rc.aktionbackup = rc.aktion;
  rc.aktion = a;
}

}  // namespace eng::cmd
