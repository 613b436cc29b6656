// The world definitions file, game.002: ten cursors, then items, object definitions, character
// definitions, character instances and rooms with their walk maps and room objects.
// parsegame002 reads the file into the engine's own record types, held apart from the engine
// state; applygame002 (apply002.h) moves them into the tables with their load-time values.
#pragma once

#include <string>
#include <vector>

#include "state/scriptrecords.h"
#include "state/worldrecords.h"

namespace eng {

inline constexpr int kMaxItems = 1000;
inline constexpr int kMaxObjects = 2000;
inline constexpr int kMaxCharacters = 300;
inline constexpr int kMaxRoomChars = 300;
inline constexpr int kMaxRooms = 1000;
inline constexpr int kMaxRoomObjects = 200;

struct Game002 {
  Rmouse cursors;  // frame, commands, animspeed and clickpoint as the file gives them
  std::vector<RItem> items;
  std::vector<Robj> objects;
  std::vector<Rcharacter> characters;
  // Each with `sourcenum` the index (from 1) of its definition among those read before it, -1
  // when there is none (kept, with a note).
  std::vector<Rroomchar> roomchars;
  // Each with its walk map, its room objects 1..maxobj (`sourcenum` set, -1 for an unknown
  // source, kept with a note) and `itemspacing`.
  std::vector<Rroom> rooms;
  // Entries kept without a definition, values read otherwise and lines not understood, one
  // console line each.
  std::vector<std::string> notes;
};

// gamewidth decides the item-grid spacing a room leaves empty: 5 for a 320-pixel game, else 10.
// Raises GameFileError for a file that does not say what it must.
Game002 parsegame002(const std::vector<std::string>& lines, int32_t gamewidth = 640);

}  // namespace eng
