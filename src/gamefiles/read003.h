// The scripts file, game.003: script blocks for rooms, cutscenes, items, character instances,
// room objects and walk-map cells. parsegame003 cuts the file into blocks (no engine state);
// applygame003 (apply003.h) finds each block's target and hands the lines on.
#pragma once

#include <string>
#include <vector>

namespace eng {

inline constexpr int kMaxCutscenes = 5000;

// The kinds are those of the script pre-processing, in the order the headers are tested.
enum class ScriptKind { room = 1, cutscene = 2, item = 3, character = 4, object = 5, walkmap = 6 };

struct ScriptBlock {
  ScriptKind kind = ScriptKind::room;
  int line = 0;      // the header's line, for messages
  std::string name;  // room, cutscene, item or instance name; the instance of an object
  std::string room;  // the room of an object block
  int x = 0, y = 0;  // the cell of a walk-map block, 1..192 and 1..96
  std::vector<std::string> lines;  // the body without its empty lines
};

struct Game003 {
  std::vector<ScriptBlock> blocks;  // in file order; cutscene k is the k-th cutscene block
  std::vector<std::string> notes;   // lines and blocks skipped
};

Game003 parsegame003(const std::vector<std::string>& lines);

}  // namespace eng
