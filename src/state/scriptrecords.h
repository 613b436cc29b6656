// The records of scripts and their run-time bookkeeping, game variables, on-screen texts, fonts,
// image slots, media pools, languages, the console, the cursor set-up and the frame animation.
// Field names and widths are the engine's own. Array fields are checked (state/tables.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "state/basictypes.h"
#include "state/tables.h"

namespace eng {

// A named script: cutscene, script function, dialogue script or the main script.
struct Rcutscene {
  std::string name;  // lower case; empty = free entry
  stringlist skript;
};

// A running script function.
struct Rfunction {
  std::string scriptname;  // lower case; empty = free slot
  int32_t loopcount{};     // runs left; -1 = endless
  stringlist scriptpart;   // the function's own copy of the script
  int32_t warten{};        // ticks to wait before the next command
  bool loop2style{};
  bool switch_{};  // `switch` is a C++ keyword; the save games call the field "switch"
};

// A named game variable holding a whole number, a real number or a text.
struct Rgameint {
  std::string name;  // lower case; empty = free slot
  bool isstring{};
  std::string text;
  int32_t wert{};
  double kommawert{};
};

struct RGamebool {
  std::string name;  // lower case
  bool checked{};
};

// An entry of the cache of recently used number variables (newest first).
struct Rrecentnum {
  std::string name;
  int32_t pos{};  // index in `gameints`
};

// A named group of up to 20 room objects.
struct RGroup {
  std::string name;  // lower case; empty = free slot
  Arr<std::string, 1, 20> objs{};
  Arr<point, 1, 20> objxy{};
};

// The cutscene state (`cutmode`).
struct Rcutmode {
  bool incutscene{};
  bool fakecut{};
  bool jumpover{};
  std::string lastmusic;
  std::string lastroom;
  bool notalk{};
  std::string name_of_scene;
  point position;  // reader position: X the line (0 at the start), Y the column (1 at the start)
};

// Row visibility of every dialogue script: [script index in cutscenes][level][row], 255 = not set
// yet, 0 = hidden, 1 = shown. Per script the 81 entries are allocated on the first write; an
// untouched script reads as zeros.
using Rrowlevels = Arr<Arr<uint8_t, 1, 9>, 1, 9>;

// The dialogue (text scene) state (`textmode`).
struct Rtextmode {
  bool intextscene{};
  bool notalk{};
  std::string name_of_scene;
  int32_t currentlevel{};
  int32_t phase{};
  stringlist zwischen;
  Table<Rrowlevels, 1, 5000, 1> rows{};  // rows[s][l][r] to write, rows.get(s)[l][r] to read
  int32_t rowcount{};
  int32_t mouseover{};
  int32_t x{};
  int32_t y{};
  int32_t width{};
  int32_t itemsize{};
  bool use_bgimage{};
  std::string bgimage;
};

// The on-screen text entry field (`entertext`).
struct Entertextstuff {
  bool active{};
  point pos;
  int32_t font{};
  int32_t maxchar{};
  colour color{};
  std::string displaytext;
  std::string showntext;
  int32_t giveover{};
  int32_t cursorpos{};
  int32_t startpos{};
  std::string backup;
};

// A text placed on screen by textout.
struct RTextline {
  std::string name;  // empty = free slot
  std::string realtext;
  std::string showntext;
  int32_t fontnum{};
  colour farbe{};
  bool zeigen{};
  floatpoint pos;
  int32_t binded{};  // 0 screen, 1 room `bindtext`, 2 menu room, 3 "any" room, 4 taskbar
  std::string bindtext;
  int32_t fadetime{};
  int32_t fadebyte{};
  bool goesdown{};
  point sollpos;
  int32_t movetime{};
  double movespeed{};
  floatpoint speedxy;
  int32_t align{};  // 0 left, 1 centred, 2 right
};

// Advance widths of a font's glyphs. The font file lists them as entries 1..224 for the codes
// 32..255, while text drawing looks them up by glyph code; both readings go through here, and
// codes below 32 (which have no glyph) read as width 0.
class Charwidths {
 public:
  // Width of glyph code 0..255; 0 below 32.
  int32_t operator[](long long code) const {
    if (code < 0 || code > 255) listindexerror("charwidths", code, 0, 255);
    return code < 32 ? 0 : w[code - 31];
  }
  // Entry i (1..224) in the font file's order: the glyph of code i + 31.
  int32_t& item(long long i) { return w[i]; }
  int32_t item(long long i) const { return w[i]; }

 private:
  Arr<int32_t, 1, 224, "charwidths"> w{};
};

// A bitmap font (`fonts`; font 100 is the system font).
struct Rfont {
  int32_t bmpcount{};
  int32_t patwidth{};
  int32_t patheight{};
  int32_t rowcount{};
  int32_t colcount{};
  Charwidths charwidths{};
  Arr<int32_t, 1, 30> images{};  // canvas image index of each page; -1 = not loaded
  int32_t charset{};
  std::string charsetname;
  int32_t fading{};
};

// An image slot (`images`, `loadingimage`, `holeimage`).
struct Rimg {
  int32_t id{};  // canvas image index; -1 = none (a free slot)
  std::string name;
  int32_t width{};
  int32_t height{};
};

// A media pool of up to 15000 names with their lower-case file extensions. Entries are allocated
// as the loader fills them; the rest read as empty.
struct Rmediaspeicher {
  Table<std::string, 1, 15000, 256> name{};
  Table<std::string, 1, 15000, 256> endung{};
};

// The texts of one language.
struct RLang {
  stringlist speech;
  stringlist voicespeech;
  stringlist offspeech;
  stringlist voiceoffspeech;
  stringlist showinfo;
  stringlist textout;
  stringlist setstring;
  stringlist row;
  stringlist kommandos;
  std::string name;
};

// The developer console (`konsole`).
struct Rkonsole {
  bool active{};
  stringlist liste;  // at most 100 lines; engine lines begin with "¦"
  std::string zeile;
  int32_t pos{};
  int32_t maxpos{};
  int32_t scrollpos{};
  // Diagnostics that come back every tick or every frame are written once while they repeat,
  // or they would push every other line out: the error each tick step last logged (dropped
  // when the step runs through), and the tick at which each rounding of a non-finite value
  // was last met.
  std::map<std::string, std::string> steperrors;
  std::map<std::string, int64_t> nonfiniteseen;
};

// The cursor and verb set-up (`mouserec`).
struct Rmouse {
  Arr<std::string, 1, 250> frame{};  // cursor c, frame f at (c - 1) * 25 + f
  Arr<int32_t, 1, 10> commands{};
  int32_t currentbefehl{};
  bool intelligent{};
  bool donothing{};
  int32_t instmouse{};
  int32_t rightclick{};
  bool usewheel{};
  int32_t wheelisup{};
  int32_t wheelisdown{};
  Arr<int32_t, 1, 10> animspeed{};
  Arr<int32_t, 1, 10> ani_step{};
  Arr<int32_t, 1, 10> ani_pos{};
  Arr<int32_t, 1, 10> ani_count{};
  Arr<point, 1, 10> clickpoint{};
};

// A frame-sequence animation played on screen (`movie`).
struct Rmovie {
  std::string name;
  bool active{};
  int32_t fps{};
  double step{};
  Arr<int32_t, 1, 500> images{};  // slot in `images` of each frame; -1 = empty
  int32_t count{};
  rectangle display;  // Left x, Top y, Right width, Bottom height
  int32_t anipos{};
  double anistep{};
};

// A key slot of `keytable`, by virtual-key code.
struct Rkeyslot {
  uint8_t pressed{};
  uint8_t held{};
  int32_t timer{};  // -1 idle
};

// A brace of the main script: where "{" stands and where its "}" was found.
struct Rmainbrace {
  int32_t line{};  // from 0
  int32_t column{};
  int32_t endline{};
  int32_t endcolumn{};
};

// A brace of a loop block text: character positions from 1.
struct Rloopbrace {
  int32_t open{};
  int32_t close{};
};

// One command the interpreter ran, for the tests and the headless driver: the tick it ran in,
// the source it came from ("obj", "obo", "ob2", "ob3", "obf" + slot, "cut", "mai") and whether
// it ended by an error.
struct Rtracedcommand {
  int64_t tick{};
  std::string source;
  std::string command;
  bool failed{};
  bool operator==(const Rtracedcommand&) const = default;
};

// The interpreter's own bookkeeping, none of it part of a game or a save game: how deep commands
// are nested (so a script that starts itself cannot exhaust the stack, and an error is caught
// once, where its operation ends), the command trace, and the random source of randomnum.
struct Rscriptrun {
  int32_t commanddepth{};
  int64_t tick{};  // ticks run; the processing tick counts it
  bool tracing{};  // record every command in `trace`
  std::vector<Rtracedcommand> trace;
  // randomnum's draws come from the registry's random source; with none registered (a unit
  // test of the interpreter alone) from this generator, the same sequence for every state.
  uint64_t randomstate{0x2545F4914F6CDD1DULL};
};

}  // namespace eng
