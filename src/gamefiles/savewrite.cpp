// Composing a save game: the header, then the tagged records, in the order the reader expects.
#include "gamefiles/savewrite.h"

#include <cstring>
#include <type_traits>

#include "gamefiles/saveeffects.h"
#include "gamefiles/savefile.h"
#include "platform/frametimer.h"
#include "platform/registry.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {
// Each chain below writes one line of the save file, laid out as the file lays it out: kept
// as written rather than broken one call per line.
// clang-format off

constexpr int kRowsUnset = 255;  // a dialogue row nobody set, stored as a byte

// Bundles the output string with the game's codepage so each record line is built from the same
// pair; walkmapline appends to out directly instead.
struct Writer {
  std::string& out;
  int codepage;
  Saveline line() { return Saveline(out, codepage); }
};

// Entries of the five inventories with their counts, "next" after each, "end" after the fifth.
template <typename Lists, typename Counts>
void inventories(Writer& w, const Lists& lists, const Counts& counts) {
  for (int k = 1; k <= 5; ++k) {
    const stringlist& names = lists.get(k);
    const TIntegerList& n = counts.get(k);
    for (std::size_t i = 0; i < names.size(); ++i) {
      // A counts list shorter than its names gives count 1: with three names and two counts, the
      // third entry is written with 1.
      const int32_t count = static_cast<int32_t>(i) < n.Count() ? n.Get(static_cast<int32_t>(i)) : 1;
      w.line().text(names[i]).sep().num(count);
    }
    w.line().text("next");
  }
  w.line().text("end");
}

// Fixed-position lines come first: the two names, then room, music volume and current inventory on
// one line, then one value per line.
void header(Writer& w, const Engine& e) {
  w.line().whole(e.playername);
  w.line().whole(e.lastplayername);
  w.line().num(e.currentroom).sep().num(e.musicvolume).sep().num(e.currentinventory);
  w.line().num(e.defaultfont);
  w.line().num(e.fadestyle);
  w.line().flag(e.showtext);
  w.line().num(e.textspeedlevel);
  w.line().unsig(static_cast<uint32_t>(e.offtextcolor));
  w.line().flag(e.taskbarenabled);
  w.line().flag(e.taskbarshown);
  // Only timers with a positive count are saved, as a command line followed by a count line; "end"
  // closes the list however many were written.
  for (int t = 1; t <= 100; ++t) {
    if (e.timercounts.get(t) <= 0) continue;
    w.line().whole(e.timercommands.get(t));
    w.line().num(e.timercounts.get(t));
  }
  w.line().text("end");
  w.line().flag(e.textmode.intextscene);
  w.line().num(e.textmode.currentlevel);
  w.line().whole(e.textmode.name_of_scene);
  inventories(w, e.inventorylists, e.inventorycounts);
}

void scenes(Writer& w, const Engine& e) {
  // Cutscene slots without a name are skipped, so only named scenes get a "t" line and the nine
  // level lines after it.
  for (int k = 1; k <= 5000; ++k) {
    const std::string& name = e.cutscenes.get(k).name;
    if (name.empty()) continue;
    w.line().text("t").sep().text(name);
    const Rrowlevels& rows = e.textmode.rows.get(k);
    for (int l = 1; l <= 9; ++l) {
      bool unset = true;
      // A level counts as unset only when all nine of its rows hold kRowsUnset; such a level
      // becomes the single line "2".
      for (int r = 1; r <= 9; ++r) unset = unset && rows.get(l).get(r) == kRowsUnset;
      Saveline out = w.line();
      if (unset) {
        out.text("2");
        continue;
      }
      // Each row goes out as a signed byte followed by a separator, so a stored 200 is written as
      // -56, and 255 in a partly set level as -1.
      for (int r = 1; r <= 9; ++r) out.num(static_cast<int8_t>(rows.get(l).get(r))).sep();
    }
  }
}

// Unnamed slots are skipped in each table: booleans as "b", variables as "i" with number, string
// flag, text and real value, functions as "u" with loop count.
void variables(Writer& w, const Engine& e) {
  for (int k = 1; k <= 1000; ++k) {
    const RGamebool& b = e.gamebools.get(k);
    if (!b.name.empty()) w.line().text("b").sep().text(b.name).sep().flag(b.checked);
  }
  for (int k = 1; k <= 3000; ++k) {
    const Rgameint& g = e.gameints.get(k);
    if (g.name.empty()) continue;
    w.line().text("i").sep().text(g.name).sep().num(g.wert).sep().yesno(g.isstring).sep()
        .text(g.text).sep().real(g.kommawert);
  }
  for (int k = 1; k <= 100; ++k) {
    const Rfunction& f = e.scriptfunctions.get(k);
    if (!f.scriptname.empty()) w.line().text("u").sep().text(f.scriptname).sep().num(f.loopcount);
  }
}

void textlines(Writer& w, const Engine& e) {
  for (int k = 1; k <= 1000; ++k) {
    const RTextline& t = e.textlines.get(k);
    // All 1000 text lines are written, empty ones too, each tagged with its index k.
    w.line().text("z").sep().num(k).sep().yesno(t.zeigen).sep().text(t.realtext).sep()
        .text(t.showntext).sep().num(roundl(t.pos.x)).sep().num(roundl(t.pos.y)).sep()
        .num(t.fontnum).sep().num(t.farbe).sep().num(t.binded).sep().text(t.bindtext).sep()
        .num(t.sollpos.X).sep().num(t.sollpos.Y).sep().yesno(t.goesdown).sep().num(t.align).sep()
        .real(t.movespeed).sep().text(t.name);
  }
}

// 96 rows, y = 1 first: "2" for a row blocked all along, else 192 cells of "1"/"0".
void walkmapline(Writer& w, const Walkmap& map) {
  std::string& out = w.out;
  Walkmap::Rows rows;
  map.blockedrows(rows);
  for (const Walkmap::Row& row : rows) {
    // With no zero byte the whole row is one state, written as the short form "2".
    if (std::memchr(row.data(), 0, row.size()) == nullptr) {
      out += '2';
      continue;
    }
    // Cells of 0 or 1 become "0" or "1", eight at a time.
    const std::size_t at = out.size();
    // The row's cells are sized in first, then filled eight bytes per copy: 192 cells take 24
    // copies.
    out.resize(at + row.size());
    for (std::size_t x = 0; x < row.size(); x += 8) {
      uint64_t cells;
      std::memcpy(&cells, row.data() + x, 8);
      cells |= 0x3030303030303030ULL;
      std::memcpy(out.data() + at + x, &cells, 8);
    }
  }
  // The whole map is a single line, closed here by hand.
  out += "\r\n";
}

void rooms(Writer& w, const Engine& e) {
  for (int k = 1; k <= 1000; ++k) {
    const RItem& it = e.items.get(k);
    if (!it.name.empty()) w.line().text("m").sep().text(it.name).sep().num(it.zustand);
  }
  for (int k = 1; k <= 1000; ++k) {
    const Rroom& r = e.rooms.get(k);
    if (r.name.empty()) continue;
    {
      Saveline out = w.line();
      out.text("r").sep().text(r.name).sep().num(r.position.X).sep().num(r.position.Y).sep()
          .num(r.sollpos.X).sep().num(r.sollpos.Y);
      for (int i = 1; i <= 3; ++i) out.sep().num(r.light.get(i));
      for (int i = 1; i <= 3; ++i) out.sep().num(r.lightist.get(i));
    }
    walkmapline(w, r.walkmap);
  }
  // A second pass over the rooms, so every "o" record follows all the "r" records; each object
  // line is followed by a line of its ten queued states.
  for (int k = 1; k <= 1000; ++k) {
    const Rroom& r = e.rooms.get(k);
    if (r.name.empty()) continue;
    for (int o = 1; o <= 200; ++o) {
      const Rroomobj& ob = r.objekt.get(o);
      if (ob.instance.empty()) continue;
      {
        Saveline out = w.line();
        out.text("o").sep().text(r.name).sep().text(ob.instance).sep().num(ob.zustand).sep()
            .num(ob.inst_zustand).sep().num(ob.sollpos.X).sep().num(ob.sollpos.Y).sep()
            .num(roundl(ob.position.x)).sep().num(roundl(ob.position.y));
        for (int i = 1; i <= 3; ++i) out.sep().num(ob.lightist.get(i));
        for (int i = 1; i <= 3; ++i) out.sep().num(ob.lightsoll.get(i));
        out.sep().real(ob.movespeed);
      }
      Saveline queue = w.line();
      for (int i = 1; i <= 10; ++i) queue.num(ob.zustand_speicher.get(i)).sep();
    }
  }
}

void groupsandchars(Writer& w, const Engine& e) {
  for (int k = 1; k <= 25; ++k) {
    const RGroup& g = e.groups.get(k);
    if (g.name.empty()) continue;
    Saveline out = w.line();
    // The separator after the name comes before the first member; the test in the loop puts one
    // between later members, 20 in all, empty ones included.
    out.text("g").sep().num(k).sep().text(g.name).sep();
    for (int i = 1; i <= 20; ++i) {
      if (i > 1) out.sep();
      out.text(g.objs.get(i));
    }
  }
  for (int k = 1; k <= 300; ++k) {
    const Rroomchar& c = e.roomchars.get(k);
    if (c.instance.empty()) continue;
    {
      Saveline out = w.line();
      out.text("c").sep().text(c.instance).sep().text(c.iswhere).sep().real(c.position.x).sep()
          .real(c.position.y).sep().num(c.walkto.X).sep().num(c.walkto.Y).sep().num(c.lookto)
          .sep().num(c.startdirection).sep().num(c.aktion);
      for (int i = 1; i <= 3; ++i) out.sep().num(c.lightist.get(i));
      for (int i = 1; i <= 3; ++i) out.sep().num(c.lightsoll.get(i));
      out.sep().num(c.usefont).sep().num(c.charzoom_soll).sep().text(c.walksound_name);
    }
    {
      Saveline queue = w.line();
      for (int i = 1; i <= 10; ++i) queue.num(c.zustandspeicher.get(i)).sep();
    }
    // After the character line and its queue line come the inventory position and then the
    // character's five inventories.
    w.line().num(c.inventory_pos.get(1));
    inventories(w, c.inventory, c.inventorycount);
  }
}

void particles(Writer& w, const Engine& e) {
  const Rparticlesettings& p = e.particlesettings;
  w.line().text("x");
  w.line().flag(p.emitting);
  // One value per line, in this fixed order.
  for (int32_t v : {p.spawninterval, p.particlespeed, p.particleangle, p.particlevariation,
                    p.particleobject, p.particlestates, p.particlespin, p.spawncount})
    w.line().num(v);
  for (double v : {p.windsollx, p.windsolly, p.windx, p.windy}) w.line().real(v);
}

// A field of the effects record, written as its member's type says.
template <typename T>
void effectvalue(Saveline& out, T v) {
  // bool, uint32_t and int32_t fields get their own writers; any other member type goes out as
  // real.
  if constexpr (std::is_same_v<T, bool>)
    out.flag(v);
  else if constexpr (std::is_same_v<T, uint32_t>)
    out.unsig(v);
  else if constexpr (std::is_same_v<T, int32_t>)
    out.num(v);
  else
    out.real(v);
}

void effectlines(Writer& w, const Savedeffects& now, Effectlines lines) {
  for (const Effectline& fields : lines) {
    Saveline out = w.line();
    for (const Effectfield& field : fields) {
      // Separators go between fields only, none before the first.
      if (&field != fields.begin()) out.sep();
      visitfield(now, field, [&](auto v) { effectvalue(out, v); });
    }
  }
}

// The effect state's records: the screen effects ("f"), then the black room and the zoom ("1").
void effects(Writer& w, const Engine& e) {
  const plat::FrameTimer* timer = plat::services().timer;
  // Without a frame timer service, the speed saved is 50.0.
  const Savedeffects now{e.effects, timer ? timer->speed() : 50.0, e.antialias};
  w.line().text("f");
  w.line().text("-1");
  effectlines(w, now, kEffectlines);
  w.line().text("1");
  effectlines(w, now, kZoomlines);
}

void closing(Writer& w, const Engine& e) {
  w.line().text("2");
  // Exactly ten lightning lines, whether each bolt is active or not.
  for (int k = 1; k <= 10; ++k) {
    const Rlightning& b = e.lightnings.get(k);
    w.line().flag(b.boltactive).sep().real(b.boltstart.x).sep().real(b.boltstart.y).sep()
        .real(b.boltend.x).sep().real(b.boltend.y).sep().num(b.boltpoints).sep()
        .num(b.boltspread).sep().num(b.boltrenewal).sep().unsig(static_cast<uint32_t>(b.boltcolor));
  }
  w.line().text("l").sep().num(e.currentlanguage);
  w.line().text("d").sep().real(e.runfactor);
}

// clang-format on
}  // namespace

std::string composesavegame() {
  const Engine& e = state();
  std::string out;
  // One megabyte up front, so the string rarely has to grow while records are appended.
  out.reserve(1 << 20);
  Writer w{out, e.codepage};
  // The sections run in the order the reader expects; moving one shifts every record after it.
  header(w, e);
  scenes(w, e);
  variables(w, e);
  textlines(w, e);
  rooms(w, e);
  groupsandchars(w, e);
  particles(w, e);
  effects(w, e);
  closing(w, e);
  return out;
}

}  // namespace eng
