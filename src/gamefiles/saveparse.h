// Reading a save game into memory, whole, before any of it touches the running game: a file cut
// short (inside a line, inside a record or between two records, as every file the writer makes
// ends with its "d" record), a number that is no number or an index outside its table stops the
// reading with a SaveFileError naming the line, and the game stays as it was.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamefiles/saveeffects.h"
#include "state/effectrecords.h"
#include "state/errors.h"
#include "state/scriptrecords.h"

namespace eng {

// A save game that cannot be read: the line (from 1) and what was wrong with it.
struct SaveFileError : EngineError {
  SaveFileError(int line_, const std::string& what_)
      : EngineError("line " + std::to_string(line_) + ": " + what_), line(line_) {}
  int line;
};

using Savedinventory = std::vector<std::pair<std::string, int32_t>>;
using Savedinventories = std::array<Savedinventory, 5>;

struct Savedtimer {
  std::string command;
  int32_t count{};
};

struct Savedscene {
  std::string name;
  std::array<std::array<int8_t, 9>, 9> rows{};  // -1 = not set
};

struct Savedfunction {
  std::string name;
  int32_t loopcount{};
};

struct Savedtext {
  int32_t index{};  // 1..1000
  bool zeigen{};
  std::string realtext, showntext, bindtext, name;
  float posx{}, posy{};
  int32_t fontnum{}, farbe{}, binded{}, sollx{}, solly{}, align{};
  bool goesdown{};
  std::optional<double> movespeed;
};

struct Saveditem {
  std::string name;
  int32_t zustand{};
};

// Three optional whole numbers (lights).
using Savedlights = std::array<std::optional<int32_t>, 3>;

struct Savedroom {
  std::string name;
  point position, sollpos;
  Savedlights light, lightist;
  std::vector<uint8_t> blocked;  // 192 * 96, row y at (y - 1) * 192
};

struct Savedobject {
  std::string room, instance;
  int32_t zustand{}, inst_zustand{};
  std::optional<int32_t> sollx, solly;
  std::optional<float> posx, posy;
  Savedlights lightist, lightsoll;
  std::optional<double> movespeed;
  std::array<int32_t, 10> queue{};
};

struct Savedgroup {
  int32_t index{};  // 1..25
  std::string name;
  std::array<std::string, 20> objs;
};

struct Savedchar {
  std::string instance, iswhere, walksound;
  floatpoint position;
  point walkto;
  int32_t lookto{}, startdirection{}, aktion{};
  Savedlights lightist, lightsoll;
  std::optional<int32_t> usefont, charzoom;
  std::array<int32_t, 10> queue{};
  int32_t inventorypos{};
  Savedinventories inventories;
};

struct Savedbolt {
  bool active{};
  floatpoint start, end;
  int32_t points{}, spread{}, renewal{}, color{};
};

struct Savegame {
  // The header.
  std::string playername, lastplayername;
  int32_t currentroom{};
  std::optional<int32_t> musicvolume, currentinventory;
  int32_t defaultfont{}, fadestyle{}, textspeedlevel{};
  bool showtext{}, taskbarenabled{}, taskbarshown{};
  uint32_t offtextcolor{};
  std::vector<Savedtimer> timers;  // at most 100
  bool intextscene{};
  int32_t currentlevel{};
  std::string name_of_scene;
  Savedinventories inventories;
  // The tagged records, each kind in file order.
  std::vector<Savedscene> scenes;
  std::vector<RGamebool> bools;
  std::vector<Rgameint> ints;
  std::vector<Savedfunction> functions;
  std::vector<Savedtext> texts;
  std::vector<Saveditem> items;
  std::vector<Savedroom> rooms;
  std::vector<Savedobject> objects;
  std::vector<Savedgroup> groups;
  std::vector<Savedchar> chars;
  std::optional<Rparticlesettings> particles;
  std::optional<Savedeffects> effects;
  std::optional<Savedeffects> zoom;  // the black room and the zoom
  std::optional<std::array<Savedbolt, 10>> bolts;
  std::optional<int32_t> language;  // 0..10
  std::optional<double> runfactor;  // the last record: always there in a file read whole
};

// The file's bytes, in the given code page, read whole. Raises SaveFileError.
Savegame parsesavegame(std::string_view bytes, int codepage);

}  // namespace eng
