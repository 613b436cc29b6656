// The records of the game world: rooms with their walk maps, room objects and effect shapes,
// object definitions, animation frames, character definitions, character instances and items.
// Field names and widths are the engine's own; the game files, the save games and every
// subsystem use them. Array fields are checked (state/tables.h): t[i] to write, t.get(i) to read.
// A record starts zeroed; the values the loader gives on top are in state/loadtime.h.
#pragma once

#include <cstdint>
#include <string>

#include "state/basictypes.h"
#include "state/integerlist.h"
#include "state/tables.h"
#include "state/walkmap.h"

namespace eng {

// Character directions.
enum : int32_t { dirdown = 1, dirup = 2, dirright = 3, dirleft = 4 };

// One animation frame of an object or a character: two image layers and a script line.
struct Rframe {
  std::string image1;       // name of the first image (empty = none)
  std::string image2;       // name of the second image (empty = none)
  std::string skriptzeile;  // script line run once when the frame is shown
  int32_t x1{};
  int32_t y1{};
  int32_t x2{};
  int32_t y2{};
  int32_t image1num{};  // cached slot in `images`; kNotLookedUp = not yet looked up
  int32_t image2num{};
};

inline constexpr int32_t kNotLookedUp = -99;
// An object definition has 10 states; a state of an object and an animation of a character
// have 30 frames each.
inline constexpr int32_t kObjectStates = 10;
inline constexpr int32_t kFramesPerAnimation = 30;

// An instance of an object definition placed in a room.
struct Rroomobj {
  std::string source;    // name of the object definition (lower case)
  std::string instance;  // instance name (lower case)
  point sollpos;         // target of a movement; the rounded position at rest
  int32_t movetime{};    // duration of the movement in milliseconds
  double movespeed{};    // pixels per tick
  floatpoint speedxy;    // share of the speed on each axis
  floatpoint position;   // room pixels
  int32_t zustand{};     // state shown 1..10; 0 = not shown
  bool doscriptline{};
  int32_t viewstyle{};  // 0 behind, 1 depth-sorted at `viewpoint`, 2 in front
  int32_t viewpoint{};
  stringlist skript;
  int32_t inst_zustand{};                  // state before the first instobj; -1 = none
  Arr<uint8_t, 1, 10> zustand_speicher{};  // queue of further states; 255 = empty
  Arr<uint8_t, 1, 10> ani_step{};
  Arr<uint8_t, 1, 10> ani_pos{};
  Arr<int32_t, 1, 3> lightsoll{};
  Arr<int32_t, 1, 3> lightist{};
  int32_t sourcenum{};  // index of `source` in `objects`; -1 when absent (read via sourceobj)
};

// An effect shape of a room: floor reflection, wall mirror or particle area.
struct Rfxshape {
  bool active{};
  bool useroompos{};
  int32_t style{};  // 0 floor reflection, 1 wall mirror, 2 particle area
  std::string roomname;
  int32_t middle{};
  point ziehmitte;
  point mirrorview;
  uint32_t strength{};  // 0..255
  Arr<point, 1, 4> ecken{};
};

// One room.
struct Rroom {
  stringlist skript;
  std::string name;  // lower case
  int32_t width{};
  int32_t height{};
  point position;  // scroll position
  point sollpos;   // scroll target
  int32_t deepline1{};
  int32_t deepline2{};
  int32_t zoomfactor{};
  std::string mainimage;
  std::string paraimage;
  Walkmap walkmap;                       // [1..192, 1..96]
  Table<Rroomobj, 1, 200, 10> objekt{};  // entries 1..maxobj in use
  int32_t maxobj{};
  bool doppelwalkmap{};
  bool has_itemmap{};
  rectangle itemmap;  // Left, Top origin; Right columns, Bottom rows
  double itemheight{};
  double itemwidth{};
  int32_t itemspacing{};
  Arr<int32_t, 1, 3> light{};
  Arr<int32_t, 1, 3> lightist{};
  Arr<Rfxshape, 1, 3> fxshape{};
};

// An object definition: 10 states of 30 frames, state s frame f at (s - 1) * 30 + f. The frames
// of a state are allocated when one of them is written; reading an absent state gives empty
// frames.
struct Robj {
  std::string name;
  Table<Rframe, 1, 300, 30> frame{};
  int32_t stat{};
  Arr<uint8_t, 1, 10> animspeed{};
  Arr<uint8_t, 1, 10> ani_count{};
  uint16_t width{};
  uint16_t height{};
  bool drawadd{};
};

// A character definition: 36 animations of 30 frames, animation a frame f at (a - 1) * 30 + f,
// allocated per animation as for Robj.
struct Rcharacter {
  std::string name;
  Arr<uint8_t, 1, 36> animspeed{};
  Arr<uint8_t, 1, 36> ani_count{};
  Arr<uint16_t, 1, 36> width{};
  Arr<uint16_t, 1, 36> height{};
  colour textcolor{};
  Arr<point, 1, 36> middle{};
  Arr<std::string, 1, 20> extranames{};  // animations 17..36 by name
  int32_t walkspeed{};
  bool dontzoom{};
  bool useleft{};
  bool memres{};
  bool ghost{};
  std::string walksound_name;
  int32_t defaultfont{};
  int32_t charzoom{};
  Table<Rframe, 1, 1080, 30> frame{};
};

// A character instance in the world.
struct Rroomchar {
  std::string lookbackup;
  Arr<uint8_t, 1, 3> lightist{};
  Arr<uint8_t, 1, 3> lightsoll{};
  double zoom{};
  int32_t charzoom_ist{};
  int32_t charzoom_soll{};
  bool stopzoom{};
  int32_t lastspeech{};
  std::string source;    // lower case
  std::string instance;  // lower case
  std::string iswhere;   // room name
  floatpoint position;   // foot point in room pixels
  uint8_t startdirection{};
  int32_t aktion{};
  bool doscriptline{};
  bool moveable{};
  Arr<uint8_t, 1, 10> zustandspeicher{};  // queue of animations; 0 = empty
  int32_t aktionbackup{};
  Arr<uint8_t, 1, 36> anistep{};
  Arr<uint8_t, 1, 36> anipos{};
  stringlist charskript;
  int32_t boredcount1{};
  int32_t boredcount2{};
  bool hasbored{};
  int32_t speaktime{};
  int32_t fadetime{};
  std::string speaktext;
  int32_t speakfont{};
  int32_t usefont{};  // -1 = the definition's defaultfont
  point walkto;
  point nextstep;
  bool walksound_on{};
  uint32_t walksound{};
  float walksound_freq{};
  std::string walksound_name;
  point lastpos;
  bool dowait{};
  bool dowait2{};
  bool dowait3{};
  bool dowait4{};
  Arr<bool, 1, 100> dowait5{};
  point lastwalkto;
  floatpoint walkpixel;
  floatpoint walkrest;
  bool iswalking{};
  int32_t turndelay{};
  int32_t lookto{};  // 999 = none
  int32_t stepcount{};
  bool islinked{};
  bool isrunning{};
  std::string linkedto;
  int32_t linkx{};
  int32_t linky{};
  Arr<point, 1, 255> steps{};  // waypoint stack; the next one is steps[stepcount]
  Arr<stringlist, 1, 5> inventory{};
  Arr<int32_t, 1, 5> inventory_pos{};
  Arr<TIntegerList, 1, 5> inventorycount{};
  int32_t sourcenum{};  // index of `source` in `characters`; -1 when absent (read via sourcechar)
};

// An item definition: 10 states of 25 frames, two texts a frame: for state s frame f the image
// name is element (s - 1) * 50 + (f - 1) * 2 + 1 and the script line the next one. Allocated per
// state as for Robj.
struct RItem {
  std::string name;
  Arr<int32_t, 1, 10> animspeed{};
  Table<std::string, 1, 500, 50> frame{};
  stringlist skript;
  Arr<int32_t, 1, 10> ani_step{};
  Arr<int32_t, 1, 10> ani_pos{};
  Arr<int32_t, 1, 10> ani_count{};
  int32_t zustand{};
  bool doscriptline{};
  Arr<uint8_t, 1, 10> zustand_speicher{};  // 0 = empty
};

}  // namespace eng
