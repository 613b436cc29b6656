#include "gamefiles/read003.h"

#include "gamefiles/linereader.h"
#include "state/fields.h"
#include "state/lowercase.h"
#include "state/utf8.h"
#include "state/walkmap.h"

namespace eng {

namespace {

using gf::LineReader;

constexpr const char* kScriptsFile = "game.003";

std::string noteat(int line, const std::string& text) {
  return gf::noteat(kScriptsFile, line, text);
}

// "//Walkmap#XXXYYYroom": "#" at character 11, three digits of x, three of y, then the room
// name as it stands.
bool readwalkmapheader(const LineReader& r, const std::string& header, ScriptBlock& b,
                       std::vector<std::string>& notes) {
  if (charsat(header, 11, 1) != "#") {
    notes.push_back(
        noteat(r.lastline(), "walk-map header without '#' (an older form), block skipped"));
    return false;
  }
  b.x = r.towhole(charsat(header, 12, 3), "walk-map cell x");
  b.y = r.towhole(charsat(header, 15, 3), "walk-map cell y");
  // One script on a cell the map does not have costs that script, not the whole game.
  if (b.x < 1 || b.x > Walkmap::kWidth || b.y < 1 || b.y > Walkmap::kHeight) {
    notes.push_back(noteat(r.lastline(), "walk-map cell (" + std::to_string(b.x) + ", " +
                                             std::to_string(b.y) +
                                             ") outside 192 x 96, block skipped"));
    return false;
  }
  b.name = fromchar(header, 18);
  return true;
}

// Fills the block's kind and names from its header; false for a header of no known kind or
// one that cannot be used, whose block is then skipped.
bool readheader(const LineReader& r, const std::string& header, ScriptBlock& b,
                std::vector<std::string>& notes) {
  struct Row {
    const char* tag;
    ScriptKind kind;
    size_t from;
  };
  static constexpr Row kHeaders[] = {
      {"//Room", ScriptKind::room, 8},      {"//Cutscene", ScriptKind::cutscene, 12},
      {"//Item", ScriptKind::item, 8},      {"//Character", ScriptKind::character, 13},
      {"//Object", ScriptKind::object, 10}, {"//Walkmap", ScriptKind::walkmap, 0}};
  for (const Row& row : kHeaders) {
    if (!header.starts_with(row.tag)) continue;
    b.kind = row.kind;
    if (row.kind == ScriptKind::walkmap) return readwalkmapheader(r, header, b, notes);
    const std::string rest = fromchar(header, row.from);
    if (row.kind == ScriptKind::object) {
      b.name = lowercase(fieldof(rest, 1));
      b.room = lowercase(fieldof(rest, 2));
    } else {
      b.name = lowercase(rest);
    }
    return true;
  }
  notes.push_back(
      noteat(r.lastline(), "unknown script header " + gf::quoted(header) + ", block skipped"));
  return false;
}

void readbody(LineReader& r, ScriptBlock& b) {
  while (!r.atend() && !r.peek().starts_with("//")) {
    const std::string& line = r.next("a script line");
    if (!line.empty()) b.lines.push_back(line);
  }
}

}  // namespace

Game003 parsegame003(const std::vector<std::string>& lines) {
  LineReader r(kScriptsFile, lines);
  Game003 g;
  // The first two lines carry nothing the engine reads; a file without scripts may lack them.
  for (int i = 0; i < 2 && !r.atend(); ++i) r.next("lines 1 and 2");
  int cutscenes = 0;
  int strayfrom = 0, straycount = 0;
  while (!r.atend()) {
    if (!r.peek().starts_with("//")) {
      r.next("a script header");
      if (straycount++ == 0) strayfrom = r.lastline();
      continue;
    }
    if (straycount > 0) {
      g.notes.push_back(noteat(
          strayfrom, "skipped " + std::to_string(straycount) + " line(s) before the first block"));
      straycount = 0;
    }
    ScriptBlock b;
    const std::string& header = r.next("a script header");
    b.line = r.lastline();
    const bool known = readheader(r, header, b, g.notes);
    if (known && b.kind == ScriptKind::cutscene && ++cutscenes > kMaxCutscenes)
      r.fail("more than 5000 cutscene blocks");
    readbody(r, b);
    if (known) g.blocks.push_back(std::move(b));
  }
  if (straycount > 0)
    g.notes.push_back(
        noteat(strayfrom, "skipped " + std::to_string(straycount) + " line(s) with no block"));
  return g;
}

}  // namespace eng
