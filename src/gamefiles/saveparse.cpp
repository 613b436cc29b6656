// The save-game reader: every line the writer produces, checked as it is read.
#include "gamefiles/saveparse.h"

#include <charconv>

#include "gamefiles/savefile.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "state/walkmap.h"

namespace eng {

namespace {

using Lines = std::vector<std::string_view>;

Lines splitbytes(std::string_view b) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] != '\r' && b[i] != '\n') continue;
    lines.push_back(b.substr(start, i - start));
    if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < b.size()) lines.push_back(b.substr(start));
  return lines;
}

class Reader {
 public:
  Reader(std::string_view bytes, int codepage) : lines_(splitbytes(bytes)), codepage_(codepage) {}

  bool atend() const { return pos_ >= lines_.size(); }
  int lines() const { return static_cast<int>(lines_.size()); }
  // The next line; the file may not end here.
  std::string_view next() {
    if (atend()) fail("the file ends inside a record");
    return lines_[pos_++];
  }
  int line() const { return static_cast<int>(pos_); }  // of the line last read, from 1
  [[noreturn]] void fail(const std::string& what) const {
    throw SaveFileError(std::max(line(), 1), what);
  }

  std::string text(std::string_view raw) const { return savetext(raw, codepage_); }
  std::string wholetext(std::string_view raw) const { return savewhole(raw, codepage_); }
  // Text fields as written: blanks and double quotes are part of a text.
  std::string field(std::string_view l, int n) const { return text(saverawfield(l, n)); }

  int32_t whole(std::string_view t) const {
    int32_t v = 0;
    if (!trystrtoint(t, v)) fail("'" + std::string(t) + "' is not a whole number");
    return v;
  }
  int32_t whole(std::string_view l, int n) const { return whole(savefield(l, n)); }
  std::optional<int32_t> optwhole(std::string_view l, int n) const {
    std::string f = savefield(l, n);
    if (f.empty()) return std::nullopt;
    return whole(f);
  }
  // A 64-bit decimal of which the low 32 bits are kept.
  uint32_t unsig(std::string_view l, int n) const {
    std::string t = savefield(l, n);
    int64_t v = 0;
    const char* b = t.data();
    if (!t.empty() && t[0] == '+') ++b;
    auto [p, ec] = std::from_chars(b, t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size())
      fail("'" + t + "' is not a whole number");
    return static_cast<uint32_t>(static_cast<uint64_t>(v));
  }
  bool flag(std::string_view t) const {
    bool v = false;
    if (!tryboolean(t, v)) fail("'" + std::string(t) + "' is not a Boolean");
    return v;
  }
  bool flag(std::string_view l, int n) const { return flag(savefield(l, n)); }
  bool yes(std::string_view l, int n) const { return savefield(l, n) == "yes"; }
  // A real number; "," taken for "." where the reader always took it.
  double real(std::string_view t, bool commas = true) const {
    double v = 0;
    std::string s = commas ? commatopoint(t) : std::string(t);
    if (!trystrtofloat(s, v)) fail("'" + std::string(t) + "' is not a real number");
    return v;
  }
  double real(std::string_view l, int n) const { return real(savefield(l, n)); }
  // Fields n and n + 1: x and y.
  point wholepoint(std::string_view l, int n) const { return {whole(l, n), whole(l, n + 1)}; }
  floatpoint realpoint(std::string_view l, int n) const {
    return {static_cast<float>(real(l, n)), static_cast<float>(real(l, n + 1))};
  }
  std::optional<double> optreal(std::string_view l, int n) const {
    std::string f = savefield(l, n);
    if (f.empty()) return std::nullopt;
    return real(f);
  }
  int32_t bounded(std::string_view l, int n, int32_t lo, int32_t hi, const char* what) const {
    int32_t v = whole(l, n);
    if (v < lo || v > hi)
      fail(std::string(what) + " " + inttostr(v) + " is outside " + inttostr(lo) + ".." +
           inttostr(hi));
    return v;
  }

 private:
  Lines lines_;
  std::size_t pos_ = 0;
  int codepage_;
};

Savedlights lights(const Reader& r, std::string_view l, int first) {
  Savedlights out;
  for (int i = 0; i < 3; ++i) out[i] = r.optwhole(l, first + i);
  return out;
}

// Entries until "end", "next" moving on to the next of the five inventories.
Savedinventories inventories(Reader& r) {
  Savedinventories out;
  std::size_t k = 0;
  for (std::string_view l = r.next(); l != "end"; l = r.next()) {
    if (l == "next") {
      ++k;
      continue;
    }
    if (k >= out.size()) r.fail("an inventory after the fifth");
    std::optional<int32_t> count = r.optwhole(l, 2);
    out[k].emplace_back(r.field(l, 1), count.value_or(1));
  }
  return out;
}

void header(Reader& r, Savegame& g) {
  g.playername = r.wholetext(r.next());
  g.lastplayername = r.wholetext(r.next());
  std::string_view l = r.next();
  // Both index tables wherever the room and the inventory are shown: a number outside them
  // would fail every frame after the load.
  g.currentroom = r.bounded(l, 1, 1, 1000, "room");
  g.musicvolume = r.optwhole(l, 2);
  if (!savefield(l, 3).empty()) g.currentinventory = r.bounded(l, 3, 1, 5, "inventory");
  g.defaultfont = r.whole(r.next());
  g.fadestyle = r.whole(r.next());
  g.showtext = r.flag(r.next());
  g.textspeedlevel = r.whole(r.next());
  g.offtextcolor = r.unsig(r.next(), 1);
  g.taskbarenabled = r.flag(r.next());
  g.taskbarshown = r.flag(r.next());
  for (std::string_view c = r.next(); c != "end"; c = r.next()) {
    if (g.timers.size() == 100) r.fail("more than 100 timers");
    Savedtimer t{r.wholetext(c), 0};
    t.count = r.whole(r.next());
    g.timers.push_back(std::move(t));
  }
  g.intextscene = r.flag(r.next());
  g.currentlevel = r.whole(r.next());
  g.name_of_scene = r.wholetext(r.next());
  g.inventories = inventories(r);
}

void scene(Reader& r, std::string_view l, Savegame& g) {
  Savedscene s{r.field(l, 2), {}};
  for (auto& level : s.rows) {
    std::string_view row = r.next();
    if (savefield(row, 1) == "2") {
      level.fill(-1);
      continue;
    }
    for (int i = 0; i < 9; ++i) level[i] = static_cast<int8_t>(r.whole(row, i + 1));
  }
  g.scenes.push_back(std::move(s));
}

void textline(const Reader& r, std::string_view l, Savegame& g) {
  Savedtext t;
  t.index = r.bounded(l, 2, 1, 1000, "text line");
  t.zeigen = r.yes(l, 3);
  t.realtext = r.field(l, 4);
  t.showntext = r.field(l, 5);
  t.posx = static_cast<float>(r.whole(l, 6));
  t.posy = static_cast<float>(r.whole(l, 7));
  t.fontnum = r.whole(l, 8);
  t.farbe = r.whole(l, 9);
  t.binded = r.optwhole(l, 10).value_or(0);
  t.bindtext = r.field(l, 11);
  t.sollx = r.optwhole(l, 12).value_or(static_cast<int32_t>(t.posx));
  t.solly = r.optwhole(l, 13).value_or(static_cast<int32_t>(t.posy));
  t.goesdown = r.yes(l, 14);
  const std::string align = savefield(l, 15);
  t.align = align == "1" ? 1 : align == "2" ? 2 : 0;
  t.movespeed = r.optreal(l, 16);
  t.name = r.field(l, 17);
  if (t.name.empty()) t.name = inttostr(t.index);
  if (t.realtext.empty()) t.name.clear();
  g.texts.push_back(std::move(t));
}

// 96 rows of 192 cells, a row blocked all along written "2". Every line the writer produces has
// this form, whatever the number of rows with walkable cells, and is read as such.
std::vector<uint8_t> walkmap(Reader& r) {
  std::string_view l = r.next();
  constexpr int w = Walkmap::kWidth, h = Walkmap::kHeight;
  std::vector<uint8_t> cells(static_cast<std::size_t>(w * h), 1);
  std::size_t p = 0;
  for (int y = 0; y < h; ++y) {
    if (p < l.size() && l[p] == '2') {
      ++p;
      continue;
    }
    if (l.size() - std::min(p, l.size()) < static_cast<std::size_t>(w))
      r.fail("the walk map ends in row " + inttostr(y + 1));
    for (int x = 0; x < w; ++x) cells[static_cast<std::size_t>(y * w + x)] = l[p++] == '1';
  }
  if (p != l.size()) r.fail("the walk map is longer than 96 rows");
  return cells;
}

void room(Reader& r, std::string_view l, Savegame& g) {
  Savedroom m;
  m.name = r.field(l, 2);
  m.position = r.wholepoint(l, 3);
  m.sollpos = r.wholepoint(l, 5);
  m.light = lights(r, l, 7);
  m.lightist = lights(r, l, 10);
  m.blocked = walkmap(r);
  g.rooms.push_back(std::move(m));
}

std::array<int32_t, 10> queue(Reader& r) {
  std::string_view l = r.next();
  std::array<int32_t, 10> q{};
  for (int i = 0; i < 10; ++i) q[i] = r.whole(l, i + 1);
  return q;
}

void object(Reader& r, std::string_view l, Savegame& g) {
  Savedobject o;
  o.room = r.field(l, 2);
  o.instance = r.field(l, 3);
  o.zustand = r.whole(l, 4);
  o.inst_zustand = r.whole(l, 5);
  o.sollx = r.optwhole(l, 6);
  o.solly = r.optwhole(l, 7);
  if (auto x = r.optreal(l, 8)) o.posx = static_cast<float>(*x);
  if (auto y = r.optreal(l, 9)) o.posy = static_cast<float>(*y);
  o.lightist = lights(r, l, 10);
  o.lightsoll = lights(r, l, 13);
  o.movespeed = r.optreal(l, 16);
  o.queue = queue(r);
  g.objects.push_back(std::move(o));
}

void group(const Reader& r, std::string_view l, Savegame& g) {
  Savedgroup s;
  s.index = r.bounded(l, 2, 1, 25, "group");
  s.name = r.field(l, 3);
  for (int i = 0; i < 20; ++i) s.objs[i] = r.field(l, 4 + i);
  g.groups.push_back(std::move(s));
}

void character(Reader& r, std::string_view l, Savegame& g) {
  Savedchar c;
  c.instance = r.field(l, 2);
  c.iswhere = r.field(l, 3);
  c.position = r.realpoint(l, 4);
  c.walkto = r.wholepoint(l, 6);
  c.lookto = r.whole(l, 8);
  c.startdirection = r.whole(l, 9);
  c.aktion = r.whole(l, 10);
  c.lightist = lights(r, l, 11);
  c.lightsoll = lights(r, l, 14);
  c.usefont = r.optwhole(l, 17);
  c.charzoom = r.optwhole(l, 18);
  c.walksound = r.field(l, 19);
  c.queue = queue(r);
  c.inventorypos = r.whole(r.next());
  c.inventories = inventories(r);
  g.chars.push_back(std::move(c));
}

void particles(Reader& r, Savegame& g) {
  Rparticlesettings p;
  p.emitting = r.flag(r.next());
  for (int32_t* v : {&p.spawninterval, &p.particlespeed, &p.particleangle, &p.particlevariation,
                     &p.particleobject, &p.particlestates, &p.particlespin, &p.spawncount})
    *v = r.whole(r.next());
  for (double* v : {&p.windsollx, &p.windsolly, &p.windx, &p.windy}) *v = r.real(r.next());
  g.particles = p;
}

// A field of the effects record, read as its member's type says.
void effectfield(const Reader& r, std::string_view l, int n, const Effectfield& field,
                 Savedeffects& s) {
  visitfield(s, field, [&]<typename T>(T& to) {
    if (field.absent && savefield(l, n).empty())
      to = static_cast<T>(*field.absent);
    else if constexpr (std::is_same_v<T, bool>)
      to = r.flag(l, n);
    else if constexpr (std::is_same_v<T, uint32_t>)
      to = r.unsig(l, n);
    else if constexpr (std::is_same_v<T, int32_t>)
      to = r.whole(l, n);
    else
      to = r.real(l, n);
  });
}

Savedeffects effectlines(Reader& r, Effectlines lines) {
  Savedeffects s;
  for (const Effectline& fields : lines) {
    std::string_view l = r.next();
    int n = 1;
    for (const Effectfield& field : fields) effectfield(r, l, n++, field, s);
  }
  return s;
}

void effects(Reader& r, Savegame& g) {
  r.next();  // the "-1" line
  g.effects = effectlines(r, kEffectlines);
}

void bolts(Reader& r, Savegame& g) {
  std::array<Savedbolt, 10> out;
  for (Savedbolt& b : out) {
    std::string_view l = r.next();
    b.active = r.flag(l, 1);
    b.start = r.realpoint(l, 2);
    b.end = r.realpoint(l, 4);
    b.points = r.whole(l, 6), b.spread = r.whole(l, 7), b.renewal = r.whole(l, 8);
    b.color = static_cast<int32_t>(r.unsig(l, 9));
  }
  g.bolts = out;
}

void record(Reader& r, std::string_view l, Savegame& g) {
  const std::string tag = savefield(l, 1);
  if (tag == "z") return textline(r, l, g);
  if (tag == "t") return scene(r, l, g);
  if (tag == "b") return g.bools.push_back({r.field(l, 2), r.flag(l, 3)});
  if (tag == "u") return g.functions.push_back({r.field(l, 2), r.whole(l, 3)});
  // In the file: name, whole value, "yes" for a text, the text, the real value.
  if (tag == "i")
    return g.ints.push_back(
        {r.field(l, 2), r.yes(l, 4), r.field(l, 5), r.whole(l, 3), r.real(l, 6)});
  if (tag == "r") return room(r, l, g);
  if (tag == "o") return object(r, l, g);
  if (tag == "m") return g.items.push_back({r.field(l, 2), r.whole(l, 3)});
  if (tag == "g") return group(r, l, g);
  if (tag == "l") g.language = r.bounded(l, 2, 0, 10, "language");
  if (tag == "c") return character(r, l, g);
  if (tag == "x") return particles(r, g);
  if (tag == "f") return effects(r, g);
  if (tag == "1") g.zoom = effectlines(r, kZoomlines);
  if (tag == "2") return bolts(r, g);
  if (tag == "d") g.runfactor = r.real(l, 2);
  // Any other tag is a line of a later kind of record: skipped.
}

}  // namespace

Savegame parsesavegame(std::string_view bytes, int codepage) {
  Reader r(bytes, codepage);
  // Every line is written with its line end: a last line without one was cut short, and its
  // last field would be read as a shorter number or text.
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
    throw SaveFileError(r.lines(), "the file ends inside a line");
  if (bytes.empty()) throw SaveFileError(1, "the file is empty");
  Savegame g;
  header(r, g);
  while (!r.atend()) record(r, r.next(), g);
  // Every file the writer makes ends with the run speed's record: one that ends before it was
  // cut short between two records, and would load as whole with the rest of the game missing.
  if (!g.runfactor) throw SaveFileError(r.lines(), "the file ends before its last record");
  return g;
}

}  // namespace eng
