// The world definitions file, game.002: ten cursors, then items, object definitions, character
// definitions, character instances and rooms with their walk maps and room objects.
// parsegame002 turns the decoded lines into plain data (no engine state); applygame002
// (apply002.h) puts it into the tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

inline constexpr int kMaxItems = 1000;
inline constexpr int kMaxObjects = 2000;
inline constexpr int kMaxCharacters = 300;
inline constexpr int kMaxRoomChars = 300;
inline constexpr int kMaxRooms = 1000;
inline constexpr int kMaxRoomObjects = 200;
inline constexpr int kWalkmapWidth = 192;
inline constexpr int kWalkmapHeight = 96;

struct PointDef {
  int32_t x = 0, y = 0;
};

struct FrameDef {
  std::string image1, image2, skriptzeile;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct CursorDef {
  std::array<std::string, 25> frame;
  int32_t commands = 0, animspeed = 0;
  PointDef clickpoint;
};

struct ItemDef {
  std::string name;
  std::array<std::string, 500> frame;  // state s, frame f: image (s-1)*50 + 2f-1, script after it
  std::array<int32_t, 10> animspeed{};
};

struct ObjectDef {
  std::string name;
  int32_t width = 0, height = 0;
  bool drawadd = false;
  std::vector<FrameDef> frame;  // 300: state s, frame f is (s-1)*30 + f - 1 here
  std::array<int32_t, 10> animspeed{};
};

struct CharacterDef {
  std::string name;
  int32_t textcolor = 0, walkspeed = 0;
  bool dontzoom = false, useleft = false, memres = false, ghost = false;
  std::string walksound_name;
  std::array<std::string, 20> extranames;
  int32_t defaultfont = 0, charzoom = 0;
  std::array<int32_t, 36> width{}, height{}, animspeed{};
  std::array<PointDef, 36> middle{};
  std::vector<FrameDef> frame;  // 1080: animation a, frame f is (a-1)*30 + f - 1 here
};

struct RoomCharDef {
  std::string instance, source, iswhere;
  float x = 0, y = 0;
  int32_t startdirection = 1;  // 1..36
  bool moveable = false;
  int sourcenum = 0;  // index (from 1) in the character definitions read before it
};

struct FxShapeDef {
  bool active = false, useroompos = false;
  int32_t style = 0;
  std::string roomname;
  int32_t middle = 0;
  PointDef mirrorview;
  int32_t strength = 1;
  std::array<PointDef, 4> ecken{};
};

struct RoomObjDef {
  std::string instance, source;
  float x = 0, y = 0;
  int32_t zustand = 0, viewstyle = 0, viewpoint = 0;
  int sourcenum = 0;  // index (from 1) in the object definitions
};

struct RoomDef {
  std::string name;
  int32_t width = 0, height = 0;
  PointDef position;
  int32_t deepline1 = 0, deepline2 = 0, zoomfactor = 0;
  std::string mainimage, paraimage;
  bool doppelwalkmap = false;
  std::array<int32_t, 3> light{};
  std::array<FxShapeDef, 3> fxshape;
  bool has_itemmap = false;
  int32_t itemleft = 0, itemtop = 0, itemright = 0, itembottom = 0;
  double itemwidth = 1.0, itemheight = 1.0;
  bool itemspacing_given = false;  // when not, the spacing follows the game width
  int32_t itemspacing = 0;
  // 192 x 96 cells, x outer: cell (x, y) is (x-1)*96 + (y-1). Cells the line does not cover
  // stay blocked.
  std::vector<uint8_t> blocked, has_script;
  std::vector<RoomObjDef> objekt;
};

struct Game002 {
  std::array<CursorDef, 10> cursors;
  std::vector<ItemDef> items;
  std::vector<ObjectDef> objects;
  std::vector<CharacterDef> characters;
  std::vector<RoomCharDef> roomchars;
  std::vector<RoomDef> rooms;
  // Entries skipped and lines not understood, one console line each.
  std::vector<std::string> notes;
};

// Index of walk-map cell (x, y), both from 1, in RoomDef::blocked and has_script.
inline size_t walkcellindex(int x, int y) {
  return static_cast<size_t>(x - 1) * kWalkmapHeight + static_cast<size_t>(y - 1);
}

// Raises GameFileError for a file that does not say what it must.
Game002 parsegame002(const std::vector<std::string>& lines);

}  // namespace eng
