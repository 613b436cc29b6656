// The save file field by field. `layout` below states the file as its format gives it: every
// line in file order, every field with the state it comes from and how it is written. The same
// walk fills the state from a seed (every field a value of its own, a second seed a different
// one everywhere) and composes the lines the format expects. So the file a save writes is read
// against the format line by line, and a field the writer gains is missing from the expected
// lines until it is added here, where it is seeded too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "gamefiles/savefile.h"
#include "gamefiles/savegame.h"
#include "platform/doubles/fakeclock.h"
#include "platform/files.h"
#include "platform/frametimer.h"
#include "platform/registry.h"
#include "scripting/gamecommands.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "support/enginefixture.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using eng::Engine;
using testing_support::TempDir;

// ---- The layout -------------------------------------------------------------------------------
//
// A visitor V has line() to begin a line, and one call per field:
//   tag(text)        the same in every file: a record's tag, "end", "next"
//   key(name)        a name or index the reader finds the record by; it comes from the game
//   whole(n)         a whole number (int32_t or a byte)
//   level(rows)      a dialogue level: nine row states as signed numbers, or "2" for none set
//   unsig(n)         the 32-bit pattern as 0..4294967295
//   flag(b) yesno(b) "-1"/"0", "yes"/"no"
//   real(x)          15 significant digits; rounded(x) the nearest whole number, halves to even
//   text(s)          a text; wholeline(s) a text that is a whole line
//   pick(x, a, b)    a value only a few of which the game takes: a for odd seeds, b for even
//   positive(n)      a count above 0
//   walkmap(map)     the 96 rows of a room's walk map
//   timerspeed()     the frame timer's speed (not engine state)
//   trailing()       every value of the line is followed by ";"
//   entries(l, n)    before an inventory's lines: the seeder gives every inventory two entries
// The records that exist (rooms, objects, characters, items, scripts, booleans, variables,
// groups, timers) are the fixture's; the layout walks them as the format lists them.

template <typename V, typename Lists, typename Counts>
void inventories(V& v, Lists& lists, Counts& counts) {
  for (int k = 1; k <= 5; ++k) {
    v.entries(lists[k], counts[k]);
    for (std::size_t i = 0; i < lists[k].size(); ++i) {
      const auto at = static_cast<int32_t>(i);
      int32_t count = counts[k].Get(at);
      v.line(), v.text(lists[k][i]), v.whole(count);
      counts[k].Put(at, count);
    }
    v.line(), v.tag("next");
  }
  v.line(), v.tag("end");
}

template <typename V>
void header(V& v, Engine& e) {
  v.line(), v.wholeline(e.playername);
  v.line(), v.wholeline(e.lastplayername);
  v.line(), v.pick(e.currentroom, 1, 2), v.whole(e.musicvolume), v.pick(e.currentinventory, 2, 4);
  v.line(), v.whole(e.defaultfont);
  v.line(), v.pick(e.fadestyle, 2, 3);
  v.line(), v.flag(e.showtext);
  v.line(), v.whole(e.textspeedlevel);
  v.line(), v.unsig(e.offtextcolor);
  v.line(), v.flag(e.taskbarenabled);
  v.line(), v.flag(e.taskbarshown);
  for (int t = 1; t <= 100; ++t) {
    if (e.timercounts.get(t) <= 0) continue;
    v.line(), v.wholeline(e.timercommands[t]);
    v.line(), v.positive(e.timercounts[t]);
  }
  v.line(), v.tag("end");
  v.line(), v.flag(e.textmode.intextscene);
  v.line(), v.whole(e.textmode.currentlevel);
  v.line(), v.wholeline(e.textmode.name_of_scene);
  inventories(v, e.inventorylists, e.inventorycounts);
}

// The named scripts, for the function slots: a slot can only hold one of them.
std::vector<std::string> scriptnames(const Engine& e) {
  std::vector<std::string> names;
  for (int k = 1; k <= 5000; ++k)
    if (!e.cutscenes.get(k).name.empty()) names.push_back(e.cutscenes.get(k).name);
  return names;
}

template <typename V>
void scriptsandvariables(V& v, Engine& e) {
  for (int k = 1; k <= 5000; ++k) {
    if (e.cutscenes.get(k).name.empty()) continue;
    v.line(), v.tag("t"), v.key(e.cutscenes.get(k).name);
    for (int l = 1; l <= 9; ++l) v.line(), v.level(e.textmode.rows[k][l]);
  }
  for (int k = 1; k <= 1000; ++k) {
    eng::RGamebool& b = e.gamebools[k];
    if (b.name.empty()) continue;
    v.line(), v.tag("b");
    // A boolean of the game's own list is found by its name; one made in play is made again.
    if (static_cast<std::size_t>(k) <= e.gamefilebools.size())
      v.key(b.name);
    else
      v.text(b.name);
    v.flag(b.checked);
  }
  for (int k = 1; k <= 3000; ++k) {
    if (e.gameints.get(k).name.empty()) continue;
    eng::Rgameint& g = e.gameints[k];
    v.line(), v.tag("i"), v.text(g.name), v.whole(g.wert), v.yesno(g.isstring), v.text(g.text),
        v.real(g.kommawert);
  }
  const std::vector<std::string> scripts = scriptnames(e);
  for (int k = 1; k <= 100; ++k) {
    eng::Rfunction& f = e.scriptfunctions[k];
    if (f.scriptname.empty()) continue;
    const auto n = scripts.size();
    v.line(), v.tag("u"), v.pick(f.scriptname, scripts[(k - 1) % n], scripts[k % n]),
        v.whole(f.loopcount);
  }
}

template <typename V>
void textlines(V& v, Engine& e) {
  for (int k = 1; k <= 1000; ++k) {
    eng::RTextline& t = e.textlines[k];
    v.line(), v.tag("z"), v.key(k), v.yesno(t.zeigen), v.text(t.realtext), v.text(t.showntext),
        v.rounded(t.pos.x), v.rounded(t.pos.y), v.whole(t.fontnum), v.whole(t.farbe),
        v.whole(t.binded), v.text(t.bindtext), v.whole(t.sollpos.X), v.whole(t.sollpos.Y),
        v.yesno(t.goesdown), v.pick(t.align, 1, 2), v.real(t.movespeed), v.text(t.name);
  }
}

template <typename V, typename Lights>
void lights(V& v, Lights& l) {
  for (int i = 1; i <= 3; ++i) v.whole(l[i]);
}

template <typename V, typename Queue>
void queue(V& v, Queue& q) {
  v.line();
  for (int i = 1; i <= 10; ++i) v.whole(q[i]);
  v.trailing();
}

template <typename V>
void rooms(V& v, Engine& e) {
  for (int k = 1; k <= 1000; ++k) {
    if (e.items.get(k).name.empty()) continue;
    v.line(), v.tag("m"), v.key(e.items.get(k).name), v.whole(e.items[k].zustand);
  }
  for (int k = 1; k <= 1000; ++k) {
    if (e.rooms.get(k).name.empty()) continue;
    eng::Rroom& r = e.rooms[k];
    v.line(), v.tag("r"), v.key(r.name), v.whole(r.position.X), v.whole(r.position.Y),
        v.whole(r.sollpos.X), v.whole(r.sollpos.Y), lights(v, r.light), lights(v, r.lightist);
    v.line(), v.walkmap(r.walkmap);
  }
  for (int k = 1; k <= 1000; ++k) {
    if (e.rooms.get(k).name.empty()) continue;
    eng::Rroom& r = e.rooms[k];
    for (int o = 1; o <= 200; ++o) {
      if (r.objekt.get(o).instance.empty()) continue;
      eng::Rroomobj& ob = r.objekt[o];
      v.line(), v.tag("o"), v.key(r.name), v.key(ob.instance), v.whole(ob.zustand),
          v.whole(ob.inst_zustand), v.whole(ob.sollpos.X), v.whole(ob.sollpos.Y),
          v.rounded(ob.position.x), v.rounded(ob.position.y), lights(v, ob.lightist),
          lights(v, ob.lightsoll), v.real(ob.movespeed);
      queue(v, ob.zustand_speicher);
    }
  }
}

template <typename V>
void groupsandcharacters(V& v, Engine& e) {
  for (int k = 1; k <= 25; ++k) {
    eng::RGroup& g = e.groups[k];
    if (g.name.empty()) continue;
    v.line(), v.tag("g"), v.key(k), v.text(g.name);
    for (int i = 1; i <= 20; ++i) v.text(g.objs[i]);
  }
  for (int k = 1; k <= 300; ++k) {
    if (e.roomchars.get(k).instance.empty()) continue;
    eng::Rroomchar& c = e.roomchars[k];
    v.line(), v.tag("c"), v.key(c.instance), v.text(c.iswhere), v.real(c.position.x),
        v.real(c.position.y), v.whole(c.walkto.X), v.whole(c.walkto.Y), v.whole(c.lookto),
        v.whole(c.startdirection), v.whole(c.aktion), lights(v, c.lightist), lights(v, c.lightsoll),
        v.whole(c.usefont), v.whole(c.charzoom_soll), v.text(c.walksound_name);
    queue(v, c.zustandspeicher);
    v.line(), v.whole(c.inventory_pos[1]);
    inventories(v, c.inventory, c.inventorycount);
  }
}

template <typename V>
void emitter(V& v, eng::Rparticlesettings& p) {
  v.line(), v.tag("x");
  v.line(), v.flag(p.emitting);
  for (int32_t* n : {&p.spawninterval, &p.particlespeed, &p.particleangle, &p.particlevariation})
    v.line(), v.whole(*n);
  // An emitter with no object: one with an object is set going again by the particle command,
  // which makes some of its fields anew (its own tests say which).
  v.line(), v.pick(p.particleobject, 0, -1);
  for (int32_t* n : {&p.particlestates, &p.particlespin, &p.spawncount}) v.line(), v.whole(*n);
  for (double* x : {&p.windsollx, &p.windsolly, &p.windx, &p.windy}) v.line(), v.real(*x);
}

template <typename V>
void effects(V& v, Engine& e) {
  eng::Reffects& f = e.effects;
  v.line(), v.tag("f");
  v.line(), v.tag("-1");
  v.line(), v.flag(f.fogon), v.unsig(f.fogsoll), v.unsig(f.fogist), v.flag(f.fogfade);
  v.line(), v.flag(f.noiseon), v.unsig(f.noisesoll), v.unsig(f.noiseist), v.flag(f.noisefade),
      v.whole(f.noiseframe);
  v.line(), v.flag(f.colornoiseon), v.unsig(f.colornoisesoll), v.unsig(f.colornoiseist),
      v.flag(f.colornoisefade), v.whole(f.colornoiseframe);
  v.line(), v.flag(f.scanlineson), v.unsig(f.scanlinesalpha);
  v.line(), v.flag(f.monitoron), v.unsig(f.monitoralpha), v.whole(f.monitorroll),
      v.whole(f.monitorflicker);
  v.line(), v.flag(f.super8on), v.whole(f.super8light);
  v.line(), v.flag(f.slowmotionon), v.whole(f.slowmotionsoll), v.whole(f.slowmotionist),
      v.flag(f.slowmotionfade), v.real(f.slowmotionspeed), v.timerspeed();
  v.line(), v.flag(f.flipon), v.flag(f.mirroron);
  v.line(), v.flag(f.bluron), v.whole(f.blurlevel), v.flag(e.antialias);
  v.line(), v.flag(f.bloomon), v.unsig(f.bloomalpha), v.whole(f.bloomstyle), v.flag(f.bloomfade),
      v.flag(f.bloomrising), v.real(f.bloomist);
  v.line(), v.flag(f.heaton), v.flag(f.heatfade);
  v.line(), v.flag(f.motionbluron), v.unsig(f.motionbluralpha);
  v.line(), v.flag(f.druggedon), v.whole(f.druggedrange);
  v.line(), v.flag(f.underwateron), v.flag(f.negativon), v.flag(f.warpspeedon),
      v.whole(f.warpspeedalpha);
}

template <typename V>
void closing(V& v, Engine& e) {
  eng::Reffects& f = e.effects;
  v.line(), v.tag("1");
  v.line(), v.flag(f.blackroom);
  v.line(), v.flag(f.zoomon), v.whole(f.zoomx), v.whole(f.zoomy), v.whole(f.zoomsoll),
      v.whole(f.zoomist);
  v.line(), v.tag("2");
  for (int k = 1; k <= 10; ++k) {
    eng::Rlightning& b = e.lightnings[k];
    v.line(), v.flag(b.boltactive), v.real(b.boltstart.x), v.real(b.boltstart.y),
        v.real(b.boltend.x), v.real(b.boltend.y), v.whole(b.boltpoints), v.whole(b.boltspread),
        v.whole(b.boltrenewal), v.unsig(b.boltcolor);
  }
  v.line(), v.tag("l"), v.pick(e.currentlanguage, 1, 2);
  v.line(), v.tag("d"), v.real(e.runfactor);
}

template <typename V>
void layout(V& v, Engine& e) {
  header(v, e);
  scriptsandvariables(v, e);
  textlines(v, e);
  rooms(v, e);
  groupsandcharacters(v, e);
  emitter(v, e.particlesettings);
  effects(v, e);
  closing(v, e);
}

// ---- Filling the state from a seed -------------------------------------------------------------

// Every field a value of its own (a counter runs along the file), and for seeds 1 and 2 a
// different one: numbers of the other sign and magnitude, the other truth value, other texts.
class Seeder {
 public:
  explicit Seeder(int seed) : seed_(seed) {}

  void line() {}
  void tag(const char*) {}
  void key(const std::string&) {}
  void key(int) {}
  void trailing() {}
  void whole(int32_t& n) { n = sign() * (seed_ * 100000 + next()); }
  void whole(uint8_t& n) { n = static_cast<uint8_t>(seed_ * 100 + next()); }
  void level(eng::Arr<uint8_t, 1, 9>& rows) {
    for (int r = 1; r <= 9; ++r) whole(rows[r]);
  }
  void unsig(uint32_t& n) { n = 0x80000000u + static_cast<uint32_t>(seed_ * 100000 + next()); }
  void unsig(int32_t& n) {
    uint32_t u = 0;
    unsig(u);
    n = static_cast<int32_t>(u);
  }
  void flag(bool& b) { b = (seed_ + next()) % 2 == 1; }
  void yesno(bool& b) { flag(b); }
  void real(double& x) { x = sign() * (seed_ * 1000 + next() + 0.25); }
  void real(float& x) { x = static_cast<float>(sign() * (seed_ * 1000 + next() + 0.25)); }
  // Halves, to see them rounded to even.
  void rounded(float& x) { x = static_cast<float>(sign() * (seed_ * 1000 + next() + 0.5)); }
  void text(std::string& s) { s = "s" + std::to_string(seed_) + "t" + std::to_string(next()); }
  void wholeline(std::string& s) { text(s); }
  template <typename T>
  void pick(T& x, const T& odd, const T& even) {
    next();
    x = seed_ % 2 ? odd : even;
  }
  void pick(int32_t& x, int32_t odd, int32_t even) { pick<int32_t>(x, odd, even); }
  void positive(int32_t& n) { n = seed_ * 100000 + next(); }
  // Rows blocked all along, rows with one walkable cell and rows of mixed cells, in an order
  // of the seed's own.
  void walkmap(eng::Walkmap& map) {
    for (int y = 1; y <= 96; ++y)
      for (int x = 1; x <= 192; ++x) {
        const int kind = (y + seed_) % 3;
        const bool blocked = kind == 0 || (kind == 1 ? x != y : (x + seed_) % 3 == 0);
        map.setblocked(x, y, blocked ? 1 : 0);
      }
  }
  void timerspeed() {
    double speed = 0;
    real(speed);
    plat::services().timer->setSpeed(std::abs(speed));
  }
  // Two entries in every inventory.
  void entries(eng::stringlist& names, eng::TIntegerList& counts) {
    names.assign(2, "");
    counts.Clear();
    counts.Add(0);
    counts.Add(0);
  }

 private:
  int next() { return ++counter_; }
  int sign() const { return seed_ % 2 ? 1 : -1; }
  int seed_;
  int counter_ = 0;
};

// ---- The lines the layout expects ---------------------------------------------------------------

struct Field {
  std::string text;
  bool fixed;  // a tag or a key: the same whatever the seed
};
using Line = std::vector<Field>;

class Composer {
 public:
  std::vector<Line> lines;

  void line() { lines.emplace_back(); }
  void tag(const char* t) { add(t, true); }
  void key(const std::string& name) { add(name, true); }
  void key(int index) { add(std::to_string(index), true); }
  void trailing() { add("", true); }
  void whole(int32_t n) { add(std::to_string(n)); }
  void whole(uint8_t n) { add(std::to_string(n)); }
  void level(const eng::Arr<uint8_t, 1, 9>& rows) {
    bool unset = true;
    for (int r = 1; r <= 9; ++r) unset = unset && rows[r] == 255;
    if (unset) return add("2");
    for (int r = 1; r <= 9; ++r) add(std::to_string(static_cast<int8_t>(rows[r])));
    trailing();
  }
  void unsig(uint32_t n) { add(std::to_string(n)); }
  void unsig(int32_t n) { unsig(static_cast<uint32_t>(n)); }
  void flag(bool b) { add(b ? "-1" : "0"); }
  void yesno(bool b) { add(b ? "yes" : "no"); }
  void real(double x) { add(eng::floattostr(x)); }
  void rounded(float x) { add(std::to_string(eng::roundl(x))); }
  void text(const std::string& s) { add(s); }
  void wholeline(const std::string& s) { add(s); }
  template <typename T>
  void pick(const T& x, const T&, const T&) {
    add(x);
  }
  void pick(int32_t x, int32_t, int32_t) { whole(x); }
  void positive(int32_t n) { whole(n); }
  // Row y = 1 first: "2" for a row blocked all along, else 192 cells of "1" (blocked) or "0".
  void walkmap(const eng::Walkmap& map) {
    std::string all;
    for (int y = 1; y <= 96; ++y) {
      std::string row;
      for (int x = 1; x <= 192; ++x) row += map.blocked(x, y) ? '1' : '0';
      all += row == std::string(192, '1') ? "2" : row;
    }
    add(all);
  }
  void timerspeed() { real(plat::services().timer->speed()); }
  void entries(const eng::stringlist&, const eng::TIntegerList&) {}

  std::string file() const {
    std::string out;
    for (const Line& l : lines) {
      for (std::size_t i = 0; i < l.size(); ++i) out += (i ? ";" : "") + l[i].text;
      out += "\r\n";
    }
    return out;
  }

 private:
  void add(const std::string& t, bool fixed = false) { lines.back().push_back({t, fixed}); }
};

// ---- The fixture: a game with some of every record ----------------------------------------------

class SaveLayout : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::services().files = &plat::systemFiles();
    plat::services().timer = &timer;
    Engine& e = s();
    e.userfolder = (tmp / "user").string();
    e.tempfolder = (tmp / "temp").string();
    fs::create_directories(tmp / "temp");
    e.fadestate = eng::kFadeEmpty;
    e.gameheight = 480;
    e.gamewidth = 640;
    e.roomcount = 2;
    room(1, "hall", {"lamp1", "chest1"});
    room(2, "yard", {"well1"});
    e.characters[1].name = "mira";
    e.roomcharcount = 2;
    for (int k : {1, 2}) {
      e.roomchars[k].instance = k == 1 ? "mira" : "owl";
      e.roomchars[k].sourcenum = 1;
    }
    e.itemcount = 2;
    e.items[1].name = "key";
    e.items[2].name = "rope";
    script(1, "intro", {"setnum(a;1)"});
    script(2, "loop", {"setnum(b;+1)"});
    script(7, "talk", {"setnum(c;1)"});
    e.gamebools[1].name = "door";
    e.gamebools[2].name = "light";
    e.gamefilebools = {e.gamebools.get(1), e.gamebools.get(2)};
    e.gamebools[3].name = "madeinplay";
    for (int k = 1; k <= 3; ++k) e.gameints[k].name = "var" + std::to_string(k);
    for (int k = 1; k <= 2; ++k) e.scriptfunctions[k].scriptname = "intro";
    for (int k = 1; k <= 25; ++k) e.groups[k].name = "group";
    for (int t = 1; t <= 100; ++t) e.timercounts[t] = 1;
  }

  void room(int k, const std::string& name, const std::vector<std::string>& objects) {
    eng::Rroom& r = s().rooms[k];
    r.name = name;
    r.maxobj = static_cast<int32_t>(objects.size());
    for (std::size_t o = 0; o < objects.size(); ++o)
      r.objekt[static_cast<long long>(o) + 1].instance = objects[o];
  }

  void seed(int n) {
    Seeder seeder(n);
    layout(seeder, s());
    // A load starts old film from its first light (that value is not what was saved).
    if (s().effects.super8on) s().effects.super8light = 1;
  }
  std::vector<Line> expected() {
    Composer composer;
    layout(composer, s());
    return composer.lines;
  }
  std::string save(int slot) {
    EXPECT_TRUE(eng::writesavegame(slot));
    return TempDir::read(eng::savefilepath(slot));
  }

  // The file's lines.
  static std::vector<std::string> split(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p; (p = bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
      out.push_back(bytes.substr(start, p - start));
    return out;
  }

  plat::FakeClock clock;
  plat::FrameTimer timer{clock};
  TempDir tmp;
};

std::string joined(const Line& l) {
  std::string out;
  for (std::size_t i = 0; i < l.size(); ++i) out += (i ? ";" : "") + l[i].text;
  return out;
}

// Where a written line differs from the line the format gives: the field, both values.
std::string difference(const Line& want, const std::string& got) {
  for (std::size_t i = 0; i < want.size(); ++i) {
    const std::string field(eng::saverawfield(got, static_cast<int>(i) + 1));
    if (field != want[i].text)
      return "field " + std::to_string(i + 1) + " is '" + field.substr(0, 80) + "', the format '" +
             want[i].text.substr(0, 80) + "'";
  }
  return "the line has more fields than the format: " + got.substr(0, 200);
}

// Every line of the file, header and every record of every kind, is the line the format gives
// for the state: each field in its place, written as the format says.
TEST_F(SaveLayout, EveryLineIsTheFormatsLine) {
  seed(1);
  const std::vector<Line> want = expected();
  const std::vector<std::string> got = split(save(1));
  int wrong = 0;
  for (std::size_t i = 0; i < std::min(want.size(), got.size()) && wrong < 10; ++i) {
    if (got[i] == joined(want[i])) continue;
    ++wrong;
    ADD_FAILURE() << "line " << i + 1 << " (" << joined(want[i]).substr(0, 60)
                  << "...): " << difference(want[i], got[i]);
  }
  EXPECT_EQ(got.size(), want.size()) << "lines";
}

// A state seeded one way, saved; the state seeded another way in every field; the file loaded
// through the interpreter and saved again: the same bytes. Each field of the file is read back
// into its own place.
TEST_F(SaveLayout, EveryFieldIsReadBackIntoItsPlace) {
  seed(1);
  const std::string first = save(1);
  const std::vector<Line> one = expected();
  seed(2);
  const std::vector<Line> two = expected();
  ASSERT_EQ(one.size(), two.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    ASSERT_EQ(one[i].size(), two[i].size()) << "line " << i + 1;
    for (std::size_t f = 0; f < one[i].size(); ++f)
      if (!one[i][f].fixed) {
        ASSERT_NE(one[i][f].text, two[i][f].text)
            << "line " << i + 1 << " field " << f + 1 << ": the second seed leaves it alone";
      }
  }
  s().textmode.phase = 3;
  ASSERT_TRUE(eng::loadgame(1));
  const std::vector<std::string> want = split(first);
  const std::vector<std::string> got = split(save(2));
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0, wrong = 0; i < want.size() && wrong < 10; ++i)
    if (got[i] != want[i])
      ++wrong, ADD_FAILURE() << "line " << i + 1 << " (" << want[i].substr(0, 60)
                             << "...) read back as: " << got[i].substr(0, 200);
  EXPECT_EQ(s().textmode.phase, 1) << "a dialogue goes on from its first phase";
}

}  // namespace
