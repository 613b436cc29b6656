/*
 * Turns the decoded lines of game.002 into a Game002 of engine records, kept apart from the engine
 * state. All readers share one LineReader cursor. parsegame002 skips two lines and reads ten
 * cursors, and then readblocks dispatches each header line by its prefix through the kBlocks
 * table. Each block reader consumes a fixed shape of lines, so a short or malformed block makes
 * the reader raise GameFileError. Placed characters and room objects are matched to definitions
 * read before them. Problems that can be survived, such as unknown sources, an out-of-range
 * direction or stray lines, go to notes and do not fail the file.
 */
#include "gamefiles/read002.h"

#include <algorithm>
#include <string_view>

#include "gamefiles/linereader.h"
#include "state/fields.h"
#include "state/loadtime.h"
#include "state/lowercase.h"
#include "state/names.h"
#include "state/tables.h"
#include "state/utf8.h"

namespace eng {

namespace {

using gf::LineReader;

constexpr const char* kWorldFile = "game.002";
// The walk-map line decides which map size is read: a line longer than this uses the full Walkmap
// size, and a shorter one uses half of each side.
constexpr size_t kOldMapChars = 15000;  // up to this length the map is 96 x 48

std::string nameafter(const std::string& header, size_t p) {
  // Each header is its tag followed by one separator character, so p is the tag length plus 2. For
  // example, "//Item" has 6 characters and gives 8, and ";;Roomobject" has 12 and gives 14.
  return lowercase(fromchar(header, p));
}

// The definitions read so far, seen as the table they will fill (entry i is defs[i - 1]), so a
// name is found at parse time as the engine's lookups find it later. Past the read ones every
// entry is empty; the scan stops at the first of them, which is where the empty name stops.
template <typename T>
struct ReadTable {
  const std::vector<T>& defs;
  long long capacity;
  static constexpr long long lo() { return 1; }
  // With 3 definitions read and a capacity of 300, hi is 4, and get(4) returns the empty entry
  // that ends the scan.
  long long hi() const { return std::min(capacity, static_cast<long long>(defs.size()) + 1); }
  const T& get(long long i) const {
    return i <= static_cast<long long>(defs.size()) ? defs[i - 1] : emptyentry<T>();
  }
};

// Index 1.. of the first definition of that name; -1 = none, as objindex and charindex give it.
template <typename T>
int lookup(const std::vector<T>& defs, const std::string& name, int capacity) {
  const long long i = firstnamed(ReadTable<T>{defs, capacity}, name, &T::name);
  // firstnamed returns a positive index only when it finds a match, and any other result becomes
  // -1.
  return i > 0 ? static_cast<int>(i) : -1;
}

// The definition a placed character or room object names, as its index. An unknown one is -1,
// with a note on the header line, and the placed one is kept: scripts and the editor address
// them by their slot, so leaving one out would move every later one.
template <typename T>
int definitionof(Game002& g, int headerline, const std::vector<T>& defs, int capacity,
                 const std::string& source, const std::string& who, const char* kind) {
  // Only definitions read earlier in the file are searched, so a source defined after its
  // placement is reported as unknown.
  const int i = lookup(defs, source, capacity);
  if (i < 0)
    g.notes.push_back(gf::noteat(
        kWorldFile, headerline,
        who + " names unknown " + kind + " '" + source + "', kept without a definition"));
  return i;
}

// Where a character or room object is placed: two lines of whole room pixels.
floatpoint placedat(LineReader& r, std::string_view what) {
  // The point is read as whole numbers and widened to floats for the record.
  const point p = r.wholepoint(what);
  return {static_cast<float>(p.X), static_cast<float>(p.Y)};
}

void readcursors(LineReader& r, Rmouse& m) {
  for (int c = 1; c <= 10; ++c) {
    // Cursor c uses slots (c-1)*25+1 to c*25, so frame 1 of cursor 2 is slot 26.
    for (int f = 1; f <= 25; ++f) m.frame[(c - 1) * 25 + f] = r.next("a cursor frame name");
    m.commands[c] = r.whole("cursor command");
    m.animspeed[c] = r.whole("cursor animation speed");
    m.clickpoint[c] = r.wholepoint("cursor hot spot");
  }
}

Rframe readframe(LineReader& r) {
  Rframe f;
  // Each frame takes three lines: two image names, then one line with the offsets in fields 1 to 4
  // and a script line in field 5.
  f.image1 = r.next("frame image 1");
  f.image2 = r.next("frame image 2");
  const std::string& line = r.next("frame offsets and script line");
  f.x1 = r.wholefield(line, 1, "frame x1");
  f.y1 = r.wholefield(line, 2, "frame y1");
  f.x2 = r.wholefield(line, 3, "frame x2");
  f.y2 = r.wholefield(line, 4, "frame y2");
  // The script line gets its semicolons back through restoresemicolons before it is stored.
  f.skriptzeile = restoresemicolons(fieldof(line, 5));
  return f;
}

// The frames of one state or animation; only frames that hold something are stored, so an
// empty state allocates nothing.
template <typename FrameTable>
void readframes(LineReader& r, FrameTable& frames, int anim) {
  // Every frame line is read even when the frame is blank, so the cursor stays aligned with the
  // next block.
  for (int f = 1; f <= kFramesPerAnimation; ++f) {
    Rframe fr = readframe(r);
    // Frame f of animation anim goes to slot (anim-1)*kFramesPerAnimation+f.
    if (!frameisblank(fr)) frames[(anim - 1) * kFramesPerAnimation + f] = std::move(fr);
  }
}

RItem readitem(LineReader& r, const std::string& header) {
  RItem it;
  it.name = nameafter(header, 8);
  // There are ten states, each with 25 frame lines followed by one speed line.
  for (int s = 0; s < 10; ++s) {
    for (int i = 1; i <= 25; ++i) {
      const std::string& line = r.next("an item frame line");
      std::string image = fieldof(line, 1);
      std::string script = restoresemicolons(fieldof(line, 2));
      // Frame i of state s puts its image in slot s*50+2i-1 and its script in s*50+2i. State 0,
      // frame 1 fills slots 1 and 2, and state 1, frame 1 fills slots 51 and 52. Empty fields
      // leave their slot unset.
      if (!image.empty()) it.frame[s * 50 + 2 * i - 1] = std::move(image);
      if (!script.empty()) it.frame[s * 50 + 2 * i] = std::move(script);
    }
    // Speeds are indexed from 1, one per state.
    it.animspeed[s + 1] = r.whole("item animation speed");
  }
  return it;
}

Robj readobject(LineReader& r, const std::string& header) {
  Robj o;
  o.name = nameafter(header, 10);
  // Widths are 16 bits and speeds a byte, as the records hold them.
  o.width = static_cast<uint16_t>(r.whole("object width"));
  o.height = static_cast<uint16_t>(r.whole("object height"));
  o.drawadd = r.boolean("object additive flag");
  for (int s = 1; s <= 10; ++s) {
    readframes(r, o.frame, s);
    // Each of the ten states is its frames followed by one speed line, which is narrowed to a
    // byte.
    o.animspeed[s] = static_cast<uint8_t>(r.whole("object animation speed"));
  }
  return o;
}

Rcharacter readcharacter(LineReader& r, const std::string& header) {
  Rcharacter c;
  c.name = nameafter(header, 13);
  c.textcolor = r.whole("character text colour");
  c.walkspeed = r.whole("character walk speed");
  c.dontzoom = r.boolean("character no-zoom flag");
  c.useleft = r.boolean("character left-animations flag");
  c.memres = r.boolean("character memory flag");
  c.ghost = r.boolean("character ghost flag");
  c.walksound_name = r.next("character walk sound");
  const std::string& extras = r.next("character extra animation names");
  // One line holds the 20 extra animation names as fields 1 to 20, each lower-cased. Missing
  // fields leave empty names.
  for (int i = 1; i <= 20; ++i) c.extranames[i] = lowercase(fieldof(extras, i));
  c.defaultfont = r.whole("character font");
  c.charzoom = r.whole("character zoom");
  // Each of the 36 animations is its width, height, middle point, frames and speed, in that order.
  for (int a = 1; a <= 36; ++a) {
    c.width[a] = static_cast<uint16_t>(r.whole("animation width"));
    c.height[a] = static_cast<uint16_t>(r.whole("animation height"));
    c.middle[a] = r.wholepoint("animation middle");
    readframes(r, c.frame, a);
    c.animspeed[a] = static_cast<uint8_t>(r.whole("animation speed"));
  }
  return c;
}

Rroomchar readroomchar(LineReader& r, const std::string& header, Game002& g) {
  // The header line is remembered before anything else is read, so a note about an unknown source
  // points at the header and not at the last line of the instance.
  const int headerline = r.lastline();
  Rroomchar rc;
  rc.instance = nameafter(header, 14);
  rc.source = lowercase(r.next("instance character"));
  rc.iswhere = lowercase(r.next("instance room"));
  rc.position = placedat(r, "instance");
  int32_t direction = r.whole("instance start direction");
  // The start direction picks the animation whose foot point shifts the instance; the record
  // holds 36 animations, and one direction out of them should not refuse the whole game.
  if (direction < 1 || direction > 36) {
    g.notes.push_back(gf::noteat(kWorldFile, r.lastline(),
                                 "instance '" + rc.instance + "' has start direction " +
                                     std::to_string(direction) + " outside 1..36, read as 1"));
    direction = 1;
  }
  rc.startdirection = static_cast<uint8_t>(direction);
  rc.moveable = r.boolean("instance moveable flag");
  // The instance's final line is consumed but not read.
  r.next("the instance's last line");
  rc.sourcenum = definitionof(g, headerline, g.characters, kMaxCharacters, rc.source,
                              "instance '" + rc.instance + "'", "character");
  return rc;
}

Rfxshape readfxshape(LineReader& r) {
  Rfxshape f;
  const std::string& flags = r.next("effect shape flags");
  f.active = r.toboolean(fieldof(flags, 1), "effect shape active flag");
  const std::string roompos = fieldof(flags, 2);
  // Field 2 is optional, and an empty field keeps the record's default for useroompos.
  if (!roompos.empty()) f.useroompos = r.toboolean(roompos, "effect shape room-position flag");
  f.style = r.whole("effect shape style");
  f.roomname = r.next("effect shape room name");
  f.middle = r.whole("effect shape middle");
  f.mirrorview = r.wholepoint("effect shape mirror");
  const int32_t strength = r.whole("effect shape strength");
  // A strength of 0 is stored as 1. Any other value, negative ones included, is converted to
  // unsigned as it stands.
  f.strength = static_cast<uint32_t>(strength == 0 ? 1 : strength);
  const std::string& corners = r.next("effect shape corners");
  for (int i = 1; i <= 4; ++i) {
    // The corners line holds four x and y pairs, with corner i at fields 2i-1 and 2i.
    f.ecken[i].X = r.wholefield(corners, 2 * i - 1, "effect shape corner x");
    f.ecken[i].Y = r.wholefield(corners, 2 * i, "effect shape corner y");
  }
  return f;
}

double itemcell(const LineReader& r, const std::string& line, int n, std::string_view what) {
  const std::string v = fieldof(line, n);
  // An empty field gives 1.0. Otherwise a decimal comma is turned into a point first, so "1,5"
  // reads as 1.5.
  return v.empty() ? 1.0 : r.toreal(commatopoint(v), what);
}

void readitemmap(LineReader& r, Rroom& room, int32_t gamewidth) {
  const std::string& line = r.next("the item-map line");
  room.itemmap.Left = r.wholefield(line, 1, "item map left");
  room.itemmap.Top = r.wholefield(line, 2, "item map top");
  room.itemmap.Right = r.wholefield(line, 3, "item map columns");
  room.itemmap.Bottom = r.wholefield(line, 4, "item map rows");
  room.itemwidth = itemcell(r, line, 5, "item width");
  room.itemheight = itemcell(r, line, 6, "item height");
  const std::string spacing = fieldof(line, 7);
  // Given a non-empty field 7, that value is used; for an empty one the default is 5 in a
  // 320-pixel-wide game and 10 in any other.
  room.itemspacing = !spacing.empty()   ? r.towhole(spacing, "item spacing")
                     : gamewidth == 320 ? 5
                                        : 10;
}

// Reads the map two characters a cell, x outer; pairs past the end are walkable, cells past
// the stored size stay blocked.
void readwalkmap(LineReader& r, Rroom& room) {
  const std::string chars = asciichars(r.next("the walk-map line"));
  const bool big = chars.size() > kOldMapChars;
  const int cols = big ? Walkmap::kWidth : Walkmap::kWidth / 2;
  const int rows = big ? Walkmap::kHeight : Walkmap::kHeight / 2;
  // The map is reset first, so cells beyond the stored size keep the reset state and nothing from
  // an earlier room carries over.
  room.walkmap.fill(1, 0);
  size_t p = 0;
  for (int x = 1; x <= cols; ++x) {
    // p moves two characters per cell with y running fastest, so cell (1,2) reads characters 2 and
    // 3, and cell (2,1) begins at 2 * rows.
    for (int y = 1; y <= rows; ++y, p += 2) {
      room.walkmap.setblocked(x, y, p < chars.size() && chars[p] == '1');
      room.walkmap.sethas_script(x, y, p + 1 < chars.size() && chars[p + 1] == '1');
    }
  }
}

void readroomobjects(LineReader& r, Game002& g, Rroom& room) {
  // Room objects follow the room's walk-map line for as long as lines start with ";;Roomobject".
  while (!r.atend() && r.peek().starts_with(";;Roomobject")) {
    const std::string& header = r.next("a room object");
    const int headerline = r.lastline();
    if (room.maxobj == kMaxRoomObjects) r.fail("more than 200 objects in room '" + room.name + "'");
    Rroomobj o;
    o.instance = nameafter(header, 14);
    o.source = lowercase(r.next("room object source"));
    o.position = placedat(r, "room object");
    o.zustand = r.whole("room object state");
    o.viewstyle = r.whole("room object view style");
    o.viewpoint = r.whole("room object view point");
    r.next("the room object's last line");
    o.sourcenum =
        definitionof(g, headerline, g.objects, kMaxObjects, o.source,
                     "room object '" + o.instance + "' in room '" + room.name + "'", "object");
    // maxobj is incremented before it is used as the index, so objects fill slots 1..maxobj in
    // file order. Slot 0 is never filled.
    room.objekt[++room.maxobj] = std::move(o);
  }
}

Rroom readroom(LineReader& r, const std::string& header, Game002& g, int32_t gamewidth) {
  Rroom room;
  room.name = nameafter(header, 8);
  // The room's fields are read in a fixed order, and any missing or malformed line raises an error
  // in the reader.
  room.width = r.whole("room width");
  room.height = r.whole("room height");
  room.position = r.wholepoint("room position");
  room.deepline1 = r.whole("room depth line 1");
  room.deepline2 = r.whole("room depth line 2");
  room.zoomfactor = r.whole("room zoom factor");
  room.mainimage = r.next("room main image");
  room.paraimage = r.next("room parallax image");
  room.doppelwalkmap = r.boolean("room double walk-map flag");
  const std::string& light = r.next("room light");
  for (int i = 1; i <= 3; ++i) room.light[i] = r.wholefield(light, i, "room light");
  // One effect shape is read for each element of the record's fxshape array.
  for (Rfxshape& f : room.fxshape) f = readfxshape(r);
  room.has_itemmap = r.boolean("room item-map flag");
  // The item map, the walk map and the room objects must follow in this order, because each reader
  // begins where the previous one stopped.
  readitemmap(r, room, gamewidth);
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
  void (*read)(LineReader&, const std::string&, Game002&, int32_t gamewidth);
};

// Each header must be unique as a prefix, since blockof returns the first row whose header starts
// the line.
const BlockKind kBlocks[] = {
    {"//Item", "items", kMaxItems, [](const Game002& g) { return g.items.size(); },
     [](LineReader& r, const std::string& h, Game002& g, int32_t w) {
       g.items.push_back(readitem(r, h));
     }},
    {"//Object", "object definitions", kMaxObjects,
     [](const Game002& g) { return g.objects.size(); },
     [](LineReader& r, const std::string& h, Game002& g, int32_t w) {
       g.objects.push_back(readobject(r, h));
     }},
    {"//Character", "character definitions", kMaxCharacters,
     [](const Game002& g) { return g.characters.size(); },
     [](LineReader& r, const std::string& h, Game002& g, int32_t w) {
       g.characters.push_back(readcharacter(r, h));
     }},
    {"//Rcharacter", "character instances", kMaxRoomChars,
     [](const Game002& g) { return g.roomchars.size(); },
     [](LineReader& r, const std::string& h, Game002& g, int32_t w) {
       g.roomchars.push_back(readroomchar(r, h, g));
     }},
    {"//Room", "rooms", kMaxRooms, [](const Game002& g) { return g.rooms.size(); },
     [](LineReader& r, const std::string& h, Game002& g, int32_t w) {
       g.rooms.push_back(readroom(r, h, g, w));
     }},
};

const BlockKind* blockof(const std::string& line) {
  for (const BlockKind& k : kBlocks)
    if (line.starts_with(k.header)) return &k;
  return nullptr;
}

void readblocks(LineReader& r, Game002& g, int32_t gamewidth) {
  // Consecutive lines that match no header form one run: unknownfrom is the first line of the run
  // and unknowncount is its length.
  int unknownfrom = 0, unknowncount = 0;
  auto noteunknown = [&] {
    // A run is reported as a single note, either when the next block starts or at the end of the
    // file, and the count is then cleared.
    if (unknowncount == 0) return;
    g.notes.push_back(
        gf::noteat(kWorldFile, unknownfrom,
                   "skipped " + std::to_string(unknowncount) + " line(s) outside any block"));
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
    // The count is checked before reading, so a file fails when its blocks of one kind exceed the
    // capacity by one.
    if (static_cast<int>(kind->count(g)) == kind->capacity)
      r.fail("more than " + std::to_string(kind->capacity) + " " + kind->what);
    // The reader consumes the whole block, so the next loop pass starts at the line after it.
    kind->read(r, line, g, gamewidth);
  }
  noteunknown();
}

}  // namespace

Game002 parsegame002(const std::vector<std::string>& lines, int32_t gamewidth) {
  LineReader r(kWorldFile, lines);
  Game002 g;
  r.skip(2, "lines 1 and 2");
  readcursors(r, g.cursors);
  readblocks(r, g, gamewidth);
  return g;
}

}  // namespace eng
