// Broken and cut game files: every one ends in a game-file error naming the file and the line,
// or in a note that says what was skipped; none may crash or hang.
#include <gtest/gtest.h>

#include <functional>

#include "support/gamelines.h"
#include "gamefiles/read001.h"
#include "gamefiles/read002.h"
#include "gamefiles/read003.h"
#include "gamefiles/read004.h"
#include "state/errors.h"

using namespace gamelines;

namespace {

// What one reader call gave: on a GameFileError, error is set and message and line come from the
// exception. Otherwise error stays false, line stays 0 and message holds the reader's notes, each
// followed by a newline.
struct Outcome {
  bool error = false;
  std::string message;  // the error, or all notes one after another
  int line = 0;
};

Outcome parse(int file, const Lines& lines) {
  Outcome o;
  auto notes = [&](const std::vector<std::string>& n) {
    for (const std::string& s : n) o.message += s + "\n";
  };
  try {
    switch (file) {
      case 1:
        eng::parsegame001(lines);
        break;
      case 2:
        notes(eng::parsegame002(lines).notes);
        break;
      case 3:
        notes(eng::parsegame003(lines).notes);
        break;
      case 4:
        notes(eng::parsegame004(lines).notes);
        break;
    }
  } catch (const eng::GameFileError& e) {
    o.error = true;
    o.message = e.what();
    o.line = e.line;
    // The error must name the file that was read: file 3 expects "game.003".
    EXPECT_EQ(e.file, "game.00" + std::to_string(file));
  }
  return o;
}

// Takes the lines by value, so the shared samples g1 and g2 stay as built. at() throws
// std::out_of_range on an index past the end rather than writing past it.
Lines with(Lines l, size_t index, const std::string& value) {
  l.at(index) = value;
  return l;
}

// fromend counts back from the last line: in ten lines, fromend 0 is index 9 and fromend 1 is
// index 8.
Lines withlast(Lines l, size_t fromend, const std::string& value) {
  l.at(l.size() - 1 - fromend) = value;
  return l;
}

// Inserts the piece times over before index at; at equal to the size appends at the end. For
// example, a two-line piece 19 times adds 38 lines.
Lines repeated(Lines l, size_t at, const Lines& piece, int times) {
  Lines many;
  for (int i = 0; i < times; ++i) append(many, piece);
  l.insert(l.begin() + static_cast<long>(at), many.begin(), many.end());
  return l;
}

// One block of each kind game.002 reads. The room holds two objects, d1 and d2, both of the object
// "door". The offsets in the rows below count from these blocks' headers.
Lines sample002() {
  return game002({itemblock("key"), objectblock("door"), characterblock("bob"),
                  roomcharblock("hero", "bob", "hall", 10, 20, 1),
                  roomblock("hall", "0101", {{"d1", "door"}, {"d2", "door"}})});
}

Lines sample003() {
  return game003({{"//Room hall", "on(enter)", "{", "}"},
                  {"//Cutscene intro", "say(hi)"},
                  {"//Walkmap #001002hall", "x"}});
}

Lines sample004() {
  Lines l = {"game.004"};
  for (int lang = 0; lang < 2; ++lang)
    for (int k = 0; k < 9; ++k)
      append(l, {"t" + std::to_string(k), lang == 0 && k == 8 ? "*/*fr" : "*/*"});
  l.pop_back();
  return l;
}

size_t s(const char* what) { return settingindex(what); }
// Built once at start-up, before kRows in this file's order of initialisation, so the row lambdas
// and the header indexes below can use them.
const Lines g1 = game001();
const Lines g2 = sample002();
const size_t item2 = indexof(g2, "//Item key");
const size_t obj2 = indexof(g2, "//Object door");
const size_t chr2 = indexof(g2, "//Character bob");
const size_t inst2 = indexof(g2, "//Rcharacter hero");
const size_t room2 = indexof(g2, "//Room hall");

// Rows are built lazily: lines() runs only inside the test. A row passes when error matches, text
// is a substring of the message or notes, and, if line is not 0, the error's line equals it.
struct Row {
  const char* name;
  int file;
  std::function<Lines()> lines;
  bool error;        // an error, else notes
  int line;          // the line the error names (0: not checked)
  const char* text;  // part of the error or of the notes
};

const Row kRows[] = {
    // game.001: missing sections, bad numbers of each kind, over capacity.
    {"001 empty", 1, [] { return Lines{}; }, true, 1, "expected the version line"},
    {"001 no settings", 1, [] { return Lines(g1.begin(), g1.begin() + 5); }, true, 6,
     "expected an unused settings line"},
    {"001 cut in settings", 1, [] { return Lines(g1.begin(), g1.begin() + 25); }, true, 26,
     "expected the taskbar mode setting"},
    {"001 no Commands", 1, [] { return with(g1, indexof(g1, "Commands :"), "Commandz"); }, true, 0,
     "'Commands :'"},
    {"001 no Mediapool", 1, [] { return with(g1, indexof(g1, "Mediapool :"), "x"); }, true, 0,
     "'Mediapool :'"},
    {"001 no Gamepool", 1, [] { return with(g1, indexof(g1, "Gamepool :"), "x"); }, true, 0,
     "'Gamepool :'"},
    {"001 no Images", 1, [] { return with(g1, indexof(g1, "Images :"), "x"); }, true, 0,
     "'Images :'"},
    {"001 no Sounds", 1, [] { return with(g1, indexof(g1, "Sounds :"), "x"); }, true, 82,
     "end of file"},
    {"001 no Music", 1, [] { return with(g1, indexof(g1, "Music :"), "x"); }, true, 0, "'Music :'"},
    {"001 no Movie", 1, [] { return with(g1, indexof(g1, "Movie :"), "x"); }, true, 82,
     "end of file"},
    {"001 no Movie, even", 1,
     [] {
       Lines l = g1;
       l.erase(l.begin() + static_cast<long>(indexof(l, "Movie :")));
       return l;
     },
     true, 81, "missing section line 'Movie :'"},
    {"001 whole number", 1, [] { return with(g1, s("status offset"), "x"); }, true, 21,
     "expected a whole number (status offset), got 'x'"},
    {"001 trailing blank", 1, [] { return with(g1, s("status offset"), "7 "); }, true, 21,
     "got '7 '"},
    {"001 too big", 1, [] { return with(g1, s("status offset"), "2147483648"); }, true, 21,
     "status offset"},
    {"001 Boolean", 1, [] { return with(g1, s("dialogue background flag"), "maybe"); }, true, 14,
     "expected a Boolean"},
    {"001 colour", 1, [] { return with(g1, s("menu hover colour"), at(15, "red")); }, true, 33,
     "menu hover colour"},
    {"001 char field", 1, [] { return with(g1, s("fade style"), "short"); }, true, 19,
     "fade style"},
    {"001 empty text colours", 1, [] { return with(g1, s("text colours"), at(16, "")); }, true, 36,
     "speech-off text colour"},
    {"001 font fade", 1, [] { return with(g1, 4, "GameFont;a;1;2;3;4;x;x;slow"); }, true, 5,
     "font fade time"},
    {"001 font charset", 1, [] { return with(g1, 4, "GameFont;a;1;2;3;x;x;x;1"); }, true, 5,
     "font character set"},
    {"001 100 fonts", 1, [] { return game001(100); }, true, 104, "more than 99 game fonts"},
    {"001 1001 booleans", 1, [] { return repeated(g1, indexof(g1, "Commands :"), {"b0"}, 999); },
     true, 0, "more than 1000 boolean"},
    {"001 21 verbs", 1,
     [] {
       // 19 pairs, 38 lines, inserted before "Mediapool :".
       return repeated(g1, indexof(g1, "Mediapool :"), {"v", "V"}, 19);
     },
     true, 0, "more than 20 verb"},
    {"001 15001 images", 1,
     [] {
       // 14999 pairs, 29998 lines, before "Sounds :". This is the one sample over 1000 lines,
       // where the cut test steps by 7.
       return repeated(g1, indexof(g1, "Sounds :"), {"i", "i.png"}, 14999);
     },
     true, 0, "more than 15000 pool names"},
    // game.002
    {"002 no cursors", 2,
     [] {
       return Lines{"a", "b"};
     },
     true, 3, "cursor frame name"},
    {"002 cursor number", 2, [] { return with(g2, 2 + 25, "x"); }, true, 28, "cursor command"},
    {"002 item speed", 2, [] { return with(g2, item2 + 26, "fast"); }, true, 0,
     "item animation speed"},
    {"002 object width", 2, [] { return with(g2, obj2 + 1, "wide"); }, true, 0, "object width"},
    {"002 frame field", 2, [] { return with(g2, obj2 + 6, "1;2;x;4;"); }, true, 0, "frame x2"},
    {"002 frame too short", 2, [] { return with(g2, obj2 + 6, "1;2"); }, true, 0, "frame x2"},
    {"002 character flag", 2, [] { return with(g2, chr2 + 3, "perhaps"); }, true, 0,
     "no-zoom flag"},
    {"002 animation middle", 2, [] { return with(g2, chr2 + 13, "mid"); }, true, 0,
     "animation middle x"},
    {"002 instance x", 2, [] { return with(g2, inst2 + 3, "left"); }, true, 0, "instance x"},
    {"002 direction", 2, [] { return with(g2, inst2 + 5, "37"); }, false, 0,
     "start direction 37 outside 1..36, read as 1"},
    {"002 direction word", 2, [] { return with(g2, inst2 + 5, "down"); }, true, 0,
     "instance start direction"},
    {"002 room width", 2, [] { return with(g2, room2 + 1, ""); }, true, 0, "room width"},
    {"002 room light", 2, [] { return with(g2, room2 + 11, "1;2"); }, true, 0, "room light"},
    {"002 fx strength", 2, [] { return with(g2, room2 + 18, "x"); }, true, 0,
     "effect shape strength"},
    {"002 fx corners", 2, [] { return with(g2, room2 + 19, "1;2;3"); }, true, 0, "corner"},
    {"002 item width", 2, [] { return with(g2, room2 + 37, "1;2;3;4;1,x;;"); }, true, 0,
     "item width"},
    {"002 room object", 2, [] { return withlast(g2, 1, "x"); }, true, 0, "view point"},
    {"002 cut room object", 2, [] { return Lines(g2.begin(), g2.end() - 3); }, true, 0,
     "end of file"},
    {"002 unknown lines", 2,
     [] {
       // Three copies of the two-line piece before the room header give the six lines the note
       // counts.
       return repeated(g2, room2, {"??", "//Thing"}, 3);
     },
     false, 0, "skipped 6 line(s)"},
    {"002 unknown object", 2, [] { return with(g2, g2.size() - 15, "window"); }, false, 0,
     "unknown object 'window', kept"},
    {"002 unknown character", 2, [] { return with(g2, inst2 + 1, "alice"); }, false, 0,
     "unknown character 'alice', kept"},
    {"002 201 room objects", 2,
     [] {
       // 199 eight-line room objects appended after d1 and d2 make 201.
       return repeated(g2, g2.size(), {";;Roomobject x", "door", "1", "1", "1", "1", "1", ""}, 199);
     },
     true, 0, "more than 200 objects"},
    {"002 301 instances", 2,
     [] { return repeated(g2, room2, roomcharblock("i", "bob", "hall", 1, 1, 1), 300); }, true, 0,
     "more than 300 character instances"},
    {"002 1001 items", 2, [] { return repeated(g2, room2, itemblock("i"), 1000); }, true, 0,
     "more than 1000 items"},
    // game.003
    {"003 walk-map x", 3, [] { return game003({{"//Walkmap #200001hall"}}); }, false, 0,
     "line 3: walk-map cell (200, 1) outside 192 x 96, block skipped"},
    {"003 walk-map digits", 3, [] { return game003({{"//Walkmap #01a002hall"}}); }, true, 3,
     "walk-map cell x"},
    {"003 unknown header", 3,
     [] {
       // The unknown header's block holds one line before a known header follows.
       return game003({{"//Todo", "a"}, {"//Room r"}});
     },
     false, 0, "unknown script header '//Todo'"},
    {"003 stray lines", 3,
     [] {
       // One line sits between the first two lines and the first header.
       return Lines{"1", "2", "stray", "//Room r"};
     },
     false, 0, "skipped 1 line(s)"},
    {"003 5001 cutscenes", 3, [] { return repeated(game003({}), 2, {"//Cutscene c"}, 5001); }, true,
     5003, "more than 5000 cutscene"},
    // game.004
    {"004 11 languages", 4,
     [] {
       const Lines l = sample004();
       Lines language = {"*/*x"};
       language.insert(language.end(), l.begin() + 19, l.end());
       // Ten copies appended after the sample's own second language.
       return repeated(l, l.size(), language, 10);
     },
     true, 0, "more than 10 further languages"},
    {"004 cut", 4,
     [] {
       const Lines l = sample004();
       return Lines(l.begin(), l.begin() + 22);
     },
     false, 0, "ends inside the voicespeech list of language 'fr'"},
};

}  // namespace

// All rows run in this one test, so each failure message carries the row's name and the full
// message or notes to tell the rows apart.
TEST(Malformed, EveryRowEndsInAClearErrorOrANote) {
  for (const Row& row : kRows) {
    const Outcome o = parse(row.file, row.lines());
    EXPECT_EQ(o.error, row.error) << row.name << ": " << o.message;
    EXPECT_NE(o.message.find(row.text), std::string::npos) << row.name << ": " << o.message;
    if (row.line) {
      EXPECT_EQ(o.line, row.line) << row.name << ": " << o.message;
    }
  }
}

// Each file cut after every line (or every few lines for the long game.002): the readers end
// in an error that names a line at most one past the cut, or read what is there.
TEST(Malformed, CutFilesNeverCrashOrReadPastTheirEnd) {
  // The cut loop below runs cut from 0 to size minus 1, so every file here is read only cut short,
  // never whole.
  const std::pair<int, Lines> files[] = {{1, g1}, {2, g2}, {3, sample003()}, {4, sample004()}};
  for (const auto& [file, lines] : files) {
    // Stepping by 7 when a file has over 1000 lines limits the number of reads.
    const size_t step = lines.size() > 1000 ? 7 : 1;
    for (size_t cut = 0; cut < lines.size(); cut += step) {
      const Outcome o = parse(file, Lines(lines.begin(), lines.begin() + static_cast<long>(cut)));
      // A read without error passes: the readers may accept a file that stops between blocks.
      if (o.error) {
        EXPECT_GE(o.line, 1) << file << " cut " << cut;
        EXPECT_LE(o.line, static_cast<int>(cut) + 1) << file << " cut " << cut << ": " << o.message;
      }
    }
  }
}
