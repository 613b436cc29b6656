#include "gamefiles/read002.h"

#include <string_view>

#include "gamefiles/linereader.h"
#include "gamefiles/textbits.h"
#include "state/fields.h"
#include "state/lowercase.h"

namespace eng {

namespace {

using gf::LineReader;

constexpr const char* kFile = "game.002";
constexpr size_t kOldMapChars = 15000;  // up to this length the map is 96 x 48

std::string nameafter(const std::string& header, size_t p) {
  return lowercase(gf::fromchar(header, p));
}

// Finds a definition by name as the engine's lookups do: the first entry of that name; the
// empty name finds the first empty entry, which is the one after the filled part. 0 = none.
template <typename T>
int lookup(const std::vector<T>& defs, const std::string& name, int capacity) {
  for (size_t i = 0; i < defs.size(); ++i)
    if (defs[i].name == name) return static_cast<int>(i) + 1;
  if (name.empty() && static_cast<int>(defs.size()) < capacity)
    return static_cast<int>(defs.size()) + 1;
  return 0;
}

CursorDef readcursor(LineReader& r) {
  CursorDef c;
  for (std::string& f : c.frame) f = r.next("a cursor frame name");
  c.commands = r.whole("cursor command");
  c.animspeed = r.whole("cursor animation speed");
  c.clickpoint.x = r.whole("cursor hot spot x");
  c.clickpoint.y = r.whole("cursor hot spot y");
  return c;
}

FrameDef readframe(LineReader& r) {
  FrameDef f;
  f.image1 = r.next("frame image 1");
  f.image2 = r.next("frame image 2");
  const std::string& line = r.next("frame offsets and script line");
  f.x1 = r.wholefield(line, 1, "frame x1");
  f.y1 = r.wholefield(line, 2, "frame y1");
  f.x2 = r.wholefield(line, 3, "frame x2");
  f.y2 = r.wholefield(line, 4, "frame y2");
  f.skriptzeile = restoresemicolons(fieldof(line, 5));
  return f;
}

ItemDef readitem(LineReader& r, const std::string& header) {
  ItemDef it;
  it.name = nameafter(header, 8);
  for (int s = 0; s < 10; ++s) {
    for (int i = 0; i < 25; ++i) {
      const std::string& line = r.next("an item frame line");
      it.frame[s * 50 + 2 * i] = fieldof(line, 1);
      it.frame[s * 50 + 2 * i + 1] = restoresemicolons(fieldof(line, 2));
    }
    it.animspeed[s] = r.whole("item animation speed");
  }
  return it;
}

ObjectDef readobject(LineReader& r, const std::string& header) {
  ObjectDef o;
  o.name = nameafter(header, 10);
  o.width = r.whole("object width");
  o.height = r.whole("object height");
  o.drawadd = r.boolean("object additive flag");
  o.frame.reserve(300);
  for (int s = 0; s < 10; ++s) {
    for (int f = 0; f < 30; ++f) o.frame.push_back(readframe(r));
    o.animspeed[s] = r.whole("object animation speed");
  }
  return o;
}

CharacterDef readcharacter(LineReader& r, const std::string& header) {
  CharacterDef c;
  c.name = nameafter(header, 13);
  c.textcolor = r.whole("character text colour");
  c.walkspeed = r.whole("character walk speed");
  c.dontzoom = r.boolean("character no-zoom flag");
  c.useleft = r.boolean("character left-animations flag");
  c.memres = r.boolean("character memory flag");
  c.ghost = r.boolean("character ghost flag");
  c.walksound_name = r.next("character walk sound");
  const std::string& extras = r.next("character extra animation names");
  for (int i = 0; i < 20; ++i) c.extranames[i] = lowercase(fieldof(extras, i + 1));
  c.defaultfont = r.whole("character font");
  c.charzoom = r.whole("character zoom");
  c.frame.reserve(1080);
  for (int a = 0; a < 36; ++a) {
    c.width[a] = r.whole("animation width");
    c.height[a] = r.whole("animation height");
    c.middle[a].x = r.whole("animation middle x");
    c.middle[a].y = r.whole("animation middle y");
    for (int f = 0; f < 30; ++f) c.frame.push_back(readframe(r));
    c.animspeed[a] = r.whole("animation speed");
  }
  return c;
}

// Returns false when the instance's character is unknown: the instance is then left out.
bool readroomchar(LineReader& r, const std::string& header, Game002& g, RoomCharDef& rc) {
  const int headerline = r.lastline();
  rc.instance = nameafter(header, 14);
  rc.source = lowercase(r.next("instance character"));
  rc.iswhere = lowercase(r.next("instance room"));
  rc.x = static_cast<float>(r.whole("instance x"));
  rc.y = static_cast<float>(r.whole("instance y"));
  rc.startdirection = r.whole("instance start direction");
  if (rc.startdirection < 1 || rc.startdirection > 36)
    r.fail("start direction " + std::to_string(rc.startdirection) + " outside 1..36");
  rc.moveable = r.boolean("instance moveable flag");
  r.next("the instance's last line");
  rc.sourcenum = lookup(g.characters, rc.source, kMaxCharacters);
  if (rc.sourcenum > 0) return true;
  g.notes.push_back(std::string(kFile) + " line " + std::to_string(headerline) + ": instance '" +
                    rc.instance + "' names unknown character '" + rc.source + "', left out");
  return false;
}

FxShapeDef readfxshape(LineReader& r) {
  FxShapeDef f;
  const std::string& flags = r.next("effect shape flags");
  f.active = r.toboolean(fieldof(flags, 1), "effect shape active flag");
  const std::string roompos = fieldof(flags, 2);
  if (!roompos.empty()) f.useroompos = r.toboolean(roompos, "effect shape room-position flag");
  f.style = r.whole("effect shape style");
  f.roomname = r.next("effect shape room name");
  f.middle = r.whole("effect shape middle");
  f.mirrorview.x = r.whole("effect shape mirror x");
  f.mirrorview.y = r.whole("effect shape mirror y");
  f.strength = r.whole("effect shape strength");
  if (f.strength == 0) f.strength = 1;
  const std::string& corners = r.next("effect shape corners");
  for (int i = 0; i < 4; ++i) {
    f.ecken[i].x = r.wholefield(corners, 2 * i + 1, "effect shape corner x");
    f.ecken[i].y = r.wholefield(corners, 2 * i + 2, "effect shape corner y");
  }
  return f;
}

double itemcell(const LineReader& r, const std::string& line, int n, std::string_view what) {
  std::string v = fieldof(line, n);
  if (v.empty()) return 1.0;
  for (char& ch : v)
    if (ch == ',') ch = '.';
  return r.toreal(v, what);
}

void readitemmap(LineReader& r, RoomDef& room) {
  const std::string& line = r.next("the item-map line");
  room.itemleft = r.wholefield(line, 1, "item map left");
  room.itemtop = r.wholefield(line, 2, "item map top");
  room.itemright = r.wholefield(line, 3, "item map columns");
  room.itembottom = r.wholefield(line, 4, "item map rows");
  room.itemwidth = itemcell(r, line, 5, "item width");
  room.itemheight = itemcell(r, line, 6, "item height");
  const std::string spacing = fieldof(line, 7);
  room.itemspacing_given = !spacing.empty();
  if (room.itemspacing_given) room.itemspacing = r.towhole(spacing, "item spacing");
}

// Reads the map two characters a cell, x outer; pairs past the end are walkable.
void readwalkmap(LineReader& r, RoomDef& room) {
  const std::string& line = r.next("the walk-map line");
  const size_t cells = static_cast<size_t>(kWalkmapWidth) * kWalkmapHeight;
  room.blocked.assign(cells, 1);
  room.has_script.assign(cells, 0);
  const std::string chars = gf::asciichars(line);
  const bool big = chars.size() > kOldMapChars;
  const int cols = big ? kWalkmapWidth : kWalkmapWidth / 2;
  const int rows = big ? kWalkmapHeight : kWalkmapHeight / 2;
  size_t p = 0;
  for (int x = 1; x <= cols; ++x) {
    for (int y = 1; y <= rows; ++y, p += 2) {
      const size_t i = walkcellindex(x, y);
      room.blocked[i] = p < chars.size() && chars[p] == '1';
      room.has_script[i] = p + 1 < chars.size() && chars[p + 1] == '1';
    }
  }
}

void readroomobjects(LineReader& r, Game002& g, RoomDef& room) {
  while (!r.atend() && r.peek().starts_with(";;Roomobject")) {
    const std::string& header = r.next("a room object");
    const int headerline = r.lastline();
    if (static_cast<int>(room.objekt.size()) == kMaxRoomObjects)
      r.fail("more than 200 objects in room '" + room.name + "'");
    RoomObjDef o;
    o.instance = nameafter(header, 14);
    o.source = lowercase(r.next("room object source"));
    o.x = static_cast<float>(r.whole("room object x"));
    o.y = static_cast<float>(r.whole("room object y"));
    o.zustand = r.whole("room object state");
    o.viewstyle = r.whole("room object view style");
    o.viewpoint = r.whole("room object view point");
    r.next("the room object's last line");
    o.sourcenum = lookup(g.objects, o.source, kMaxObjects);
    if (o.sourcenum > 0) {
      room.objekt.push_back(std::move(o));
    } else {
      g.notes.push_back(std::string(kFile) + " line " + std::to_string(headerline) +
                        ": room object '" + o.instance + "' in room '" + room.name +
                        "' names unknown object '" + o.source + "', left out");
    }
  }
}

RoomDef readroom(LineReader& r, const std::string& header, Game002& g) {
  RoomDef room;
  room.name = nameafter(header, 8);
  room.width = r.whole("room width");
  room.height = r.whole("room height");
  room.position.x = r.whole("room position x");
  room.position.y = r.whole("room position y");
  room.deepline1 = r.whole("room depth line 1");
  room.deepline2 = r.whole("room depth line 2");
  room.zoomfactor = r.whole("room zoom factor");
  room.mainimage = r.next("room main image");
  room.paraimage = r.next("room parallax image");
  room.doppelwalkmap = r.boolean("room double walk-map flag");
  const std::string& light = r.next("room light");
  for (int i = 0; i < 3; ++i) room.light[i] = r.wholefield(light, i + 1, "room light");
  for (FxShapeDef& f : room.fxshape) f = readfxshape(r);
  room.has_itemmap = r.boolean("room item-map flag");
  readitemmap(r, room);
  readwalkmap(r, room);
  readroomobjects(r, g, room);
  return room;
}

// One kind of block: its header, the table's limit and how a block is read.
struct BlockKind {
  const char* header;
  const char* what;
  int capacity;
  size_t (*count)(const Game002&);
  void (*read)(LineReader&, const std::string&, Game002&);
};

const BlockKind kBlocks[] = {
    {"//Item", "items", kMaxItems, [](const Game002& g) { return g.items.size(); },
     [](LineReader& r, const std::string& h, Game002& g) { g.items.push_back(readitem(r, h)); }},
    {"//Object", "object definitions", kMaxObjects, [](const Game002& g) { return g.objects.size(); },
     [](LineReader& r, const std::string& h, Game002& g) { g.objects.push_back(readobject(r, h)); }},
    {"//Character", "character definitions", kMaxCharacters,
     [](const Game002& g) { return g.characters.size(); },
     [](LineReader& r, const std::string& h, Game002& g) { g.characters.push_back(readcharacter(r, h)); }},
    {"//Rcharacter", "character instances", kMaxRoomChars,
     [](const Game002& g) { return g.roomchars.size(); },
     [](LineReader& r, const std::string& h, Game002& g) {
       RoomCharDef rc;
       if (readroomchar(r, h, g, rc)) g.roomchars.push_back(std::move(rc));
     }},
    {"//Room", "rooms", kMaxRooms, [](const Game002& g) { return g.rooms.size(); },
     [](LineReader& r, const std::string& h, Game002& g) { g.rooms.push_back(readroom(r, h, g)); }},
};

const BlockKind* blockof(const std::string& line) {
  for (const BlockKind& k : kBlocks)
    if (line.starts_with(k.header)) return &k;
  return nullptr;
}

void readblocks(LineReader& r, Game002& g) {
  int unknownfrom = 0, unknowncount = 0;
  auto noteunknown = [&] {
    if (unknowncount == 0) return;
    g.notes.push_back(std::string(kFile) + " line " + std::to_string(unknownfrom) + ": skipped " +
                      std::to_string(unknowncount) + " line(s) outside any block");
    unknowncount = 0;
  };
  while (!r.atend()) {
    const std::string& line = r.next("a block header");
    const BlockKind* kind = blockof(line);
    if (!kind) {
      if (unknowncount++ == 0) unknownfrom = r.lastline();
      continue;
    }
    noteunknown();
    if (static_cast<int>(kind->count(g)) == kind->capacity)
      r.fail("more than " + std::to_string(kind->capacity) + " " + kind->what);
    kind->read(r, line, g);
  }
  noteunknown();
}

}  // namespace

Game002 parsegame002(const std::vector<std::string>& lines) {
  LineReader r(kFile, lines);
  Game002 g;
  r.skip(2, "lines 1 and 2");
  for (CursorDef& c : g.cursors) c = readcursor(r);
  readblocks(r, g);
  return g;
}

}  // namespace eng
