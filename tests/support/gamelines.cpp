/*
 * Builds the game files as plain line vectors that tests can edit by index. game001 writes a
 * header, the font lines, a fixed settings block and the media pools. settingsamples gives both
 * the settings lines and their names, so settingindex finds the same positions game001 writes. The
 * game.002 builders return whole blocks that game002 joins after the cursor table. game003 and
 * game004 join caller-given blocks or language lists.
 */
#include "support/gamelines.h"

#include <stdexcept>

namespace gamelines {

std::string at(size_t p, const std::string& value) {
  std::string label = "Label:";
  // Resizing pads "Label:" with spaces or cuts it to p-1 characters. For example, at(15, "Intro")
  // is "Label:" plus eight spaces, then "Intro". p must be at least 1.
  label.resize(p - 1, ' ');
  return label + value;
}

void append(Lines& to, const Lines& from) { to.insert(to.end(), from.begin(), from.end()); }

std::string text(const Lines& lines) {
  std::string t;
  for (const std::string& l : lines) t += l + "\n";
  return t;
}

namespace {

// The settings block of the sample game.001, line by line: what each line holds (as the
// reader's errors name it) and the sample's line.
struct SettingSample {
  // Several entries share the name "unused", so a lookup by name finds only the first of them.
  const char* what;
  std::string line;
};

const std::vector<SettingSample>& settingsamples() {
  // Built once on first use, so each call hands back the same vector in the same order.
  static const std::vector<SettingSample> samples = {
      {"unused", "unused"},
      {"unused", "unused"},
      {"unused", "unused"},
      {"unused", "unused"},
      {"unused", "unused"},
      {"unused", "unused"},
      {"unused", "unused"},
      {"unused", "unused"},
      {"dialogue background flag", "-1"},
      {"dialogue background image", "TextBG"},
      {"start scene", at(15, "Intro")},
      {"main script", "MainLoop"},
      {"any room", "AnyRoom"},
      {"fade style", at(16, "2")},
      {"flags", at(10, "10110010")},
      {"status offset", "7"},
      {"menu room flag", "0"},
      {"menu room", "Menu"},
      {"taskbar size", at(14, " 60")},
      {"taskbar room", at(12, "TaskBar")},
      {"taskbar mode", at(13, "1")},
      {"cursor mode", "mode;hide;1"},
      {"mouse wheel flag", "-1"},
      {"menu fade time", "500"},
      {"dialogue fade time", "250"},
      {"transparency percent", "50"},
      {"unused", "unused"},
      {"menu hover colour", at(15, "255")},
      {"menu colour", at(19, "65280")},
      {"menu text colour", at(13, "16711680")},
      {"text colours", at(16, "123;456")},
      {"row highlight style", "1"},
      {"row back style", "2"},
      {"row frame colour", "3"},
      {"row fill colour", "4"},
      {"row hover colour", "5"},
      {"row text colour", "6"},
      {"dialogue items flag", "0"},
      {"duck music flag", "-1"},
      {"verb coin flag", "-1"},
      {"verb coin right-click flag", "0"},
      {"verb coin room", "CoinRoom"},
      {"verb coin fade time", "100"},
      {"verb coin offset y", "15"},
      {"verb coin offset x", "20"},
      {"link word", at(12, "use with")},
      {"give word", at(12, "give to")},
      {"walk word", at(12, "walk to")},
      {"unused", "unused"},
  };
  return samples;
}

}  // namespace

Lines game001(int fonts) {
  // Four header lines come before the fonts and the settings, so setting i lands at index 4 +
  // fonts + i.
  Lines l = {"3.3 Tavrik", "Game title", "640", "480"};
  for (int i = 1; i <= fonts; ++i) l.push_back("GameFont;Arial;12;0;0;0;x;x;200");
  for (const SettingSample& s : settingsamples()) l.push_back(s.line);
  // After the settings come two more lines, then the pool sections. Each section is a heading
  // followed by name and file pairs. The mixed case and the backslash in the file names are part
  // of the sample.
  append(l, {"DoorOpen0",  "hasKey-1",    "Commands :", "Look",          "Look at",  "Use",
             "Use",        "Mediapool :", "junk",       "Gamepool :",    "junk",     "Images :",
             "bg",         "bg.PNG",      "door",       "gfx\\door.png", "Sounds :", "step",
             "Step.WAV",   "Music :",     "theme",      "theme.ogg",     "Movie :",  "intro",
             "intro.mpeg", "outro",       "outro.avi"});
  return l;
}

size_t settingindex(const std::string& what, int fonts) {
  const std::vector<SettingSample>& samples = settingsamples();
  for (size_t i = 0; i < samples.size(); ++i)
    if (what == samples[i].what) return 4 + static_cast<size_t>(fonts) + i;
  throw std::runtime_error("no setting " + what);
}

size_t indexof(const Lines& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == text) return i;
  throw std::runtime_error("no line " + text);
}

Lines cursors() {
  Lines l;
  for (int c = 1; c <= 10; ++c) {
    // Ten cursors, each with 25 frame lines. Only cursors 1 and 2 name an image, and only in their
    // first three frames. Four numbers follow each cursor. For cursor 3 they are 5, 5, 3 and 6.
    for (int f = 1; f <= 25; ++f) l.push_back(c <= 2 && f <= 3 ? "cur" + std::to_string(c) : "");
    append(l, {std::to_string(c + 2), "5", std::to_string(c), std::to_string(2 * c)});
  }
  return l;
}

static void appendframes(Lines& l, int frames, const std::string& image) {
  for (int f = 1; f <= frames; ++f) {
    append(l,
           {f == 1 ? image : "", "", "1;2;3;4;" + std::string(f == 2 ? "say(a\xC2\xAF b)" : "")});
  }
}

Lines itemblock(const std::string& name) {
  Lines l = {"//Item " + name};
  for (int s = 1; s <= 10; ++s) {
    for (int f = 1; f <= 25; ++f)
      l.push_back(s == 1 && f <= 2 ? "key" + std::to_string(f) + ";" : ";");
    l.push_back("4");
  }
  return l;
}

Lines objectblock(const std::string& name) {
  // After four header lines come ten states, each 30 frames of three lines plus a "3". That is 910
  // lines in all, with "obj_" + name only on state 1's first frame.
  Lines l = {"//Object " + name, "40", "30", "0"};
  for (int s = 1; s <= 10; ++s) {
    appendframes(l, 30, s == 1 ? "obj_" + name : "");
    l.push_back("3");
  }
  return l;
}

Lines characterblock(const std::string& name) {
  Lines l = {"//Character " + name,          "255", "4",  "0", "0", "0", "0", "steps",
             "Dance;Jump;;;;;;;;;;;;;;;;;;", "1",   "100"};
  // Thirty-six animations, each 95 lines long: four position lines, 90 frame lines and a closing
  // "6". Animations 1 to 6 show "pic" and animation 13 shows "idle".
  for (int a = 1; a <= 36; ++a) {
    append(l, {"50", "80", std::to_string(a), std::to_string(100 + a)});
    appendframes(l, 30, a == 13 ? "idle" : a <= 6 ? "pic" : "");
    l.push_back("6");
  }
  return l;
}

Lines fontdata(int pages) {
  Lines l = {std::to_string(pages), "16", "16", "16", "14"};
  // Five header lines, then one width line for each of the 224 characters.
  for (int i = 0; i < 224; ++i) l.push_back("8");
  return l;
}

Lines roomcharblock(const std::string& instance, const std::string& source, const std::string& room,
                    int x, int y, int direction) {
  return {"//Rcharacter " + instance, source, room,    std::to_string(x), std::to_string(y),
          std::to_string(direction),  "-1",   "unused"};
}

Lines roomblock(const std::string& name, const std::string& walkmap,
                const std::vector<RoomObj>& objects) {
  Lines l = {"//Room " + name, "640", "480", "0", "0", "5", "20", "3", "bg", "", "0",
             "255;200;100"};
  // Three eight-line sub-blocks. Only the first starts with "-1;-1", and only the second has "0"
  // where the others have "128".
  for (int i = 0; i < 3; ++i)
    append(l, {i == 0 ? "-1;-1" : "0;", "1", "", "0", "0", "0", i == 1 ? "0" : "128",
               "1;2;3;4;5;6;7;8"});
  append(l, {"-1", "10;20;4;2;;;", walkmap});
  for (const RoomObj& o : objects)
    append(l, {";;Roomobject " + o.instance, o.source, "100", "200", "1", "1", "12", "unused"});
  return l;
}

Lines game002(const std::vector<Lines>& blocks) {
  // The cursor table adds 290 lines (10 × 29), so the first block starts at index 292.
  Lines l = {"game.002", "version"};
  append(l, cursors());
  for (const Lines& b : blocks) append(l, b);
  return l;
}

Lines game003(const std::vector<Lines>& blocks) {
  Lines l = {"game.003", "scripts"};
  for (const Lines& b : blocks) append(l, b);
  return l;
}

Lines game004(const std::vector<Language>& languages) {
  Lines l = {"game.004"};
  for (size_t k = 0; k < languages.size(); ++k) {
    for (size_t i = 0; i < 9; ++i) {
      append(l, languages[k].lists[i]);
      if (i < 8)
        l.push_back("*/*");
      else if (k + 1 < languages.size())
        l.push_back("*/*" + languages[k + 1].name + (languages[k + 1].name.empty() ? "" : ";x"));
    }
  }
  return l;
}

}  // namespace gamelines
