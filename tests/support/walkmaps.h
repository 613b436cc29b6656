// Walk maps for the planner's tests and benchmark: drawn by hand as rows of text, or made from
// a seed (random clutter, rooms with furniture islands, serpentine corridors), and a walker
// stepped through them tick by tick.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "world/pathplanner.h"

namespace eng {
// Cells in test failure messages as (x,y).
inline void PrintTo(Cell c, std::ostream* os) { *os << "(" << c.x << "," << c.y << ")"; }
}  // namespace eng

namespace testing_support {

struct WalkMap {
  int width = eng::kmapwidth;
  int height = eng::kmapheight;
  std::vector<uint8_t> cells;       // 1 = blocked; cell (x, y) is cells[(x - 1) + (y - 1) * width]
  std::map<char, eng::Cell> marks;  // letters drawn on a map: free cells with a name

  WalkMap(int w = eng::kmapwidth, int h = eng::kmapheight, uint8_t fill = 0);
  // '#' blocked, '.' free, a letter a named free cell; rows top to bottom.
  static WalkMap draw(const std::vector<std::string>& rows);

  bool blocked(int x, int y) const;
  void set(int x, int y, bool isblocked);
  void fillrect(int x1, int y1, int x2, int y2, bool isblocked);
  eng::Cell mark(char name) const { return marks.at(name); }
  // A view of this map; it refers to the map, which must outlive it.
  eng::WalkView view() const;
};

enum class MapKind { clutter, islands, serpentine };

// A 192 by 96 map of the kind from seed; clutter uses percent blocked cells.
WalkMap makemap(MapKind kind, uint32_t seed, int percent = 20);
const char* kindname(MapKind kind);

// Six other instances standing about at seeded cells, numbered anywhere in 1..300; doppel gives
// the map half-size cells.
void crowd(eng::WalkView& view, uint32_t seed, bool doppel);

// The cells reachable from start on the planner's grid for view (eight neighbours, a diagonal
// needing only its own cell free), as shortest octile lengths; negative where unreachable.
std::vector<double> shortestlengths(const eng::WalkView& view, eng::Cell start);
double lengthto(const std::vector<double>& lengths, eng::Cell c);  // < 0: unreachable

// Seeded start and target cells on free cells of the map.
struct Errand {
  eng::Cell start, target;
};
std::vector<Errand> errands(const WalkMap& map, uint32_t seed, int count);

// A walker stepped through calcnextstep, one call a tick, until it stands on its walk target.
struct WalkResult {
  bool arrived = false;        // stands on the target it was sent to
  bool stopped = false;        // stands on its (possibly rewritten) walk target
  bool leftmap = false;        // stood on a cell outside the walk map at some point
  bool stackoverflow = false;  // the stack ever held more than 255 entries or went below 0
  bool offgrid = false;        // a waypoint on the stack ever lay outside the planner's grid
  int ticks = 0;
  double length = 0;  // Euclidean length of the moves
};
WalkResult walk(const eng::WalkView& view, eng::PathPlanner& planner, eng::Cell start,
                eng::Cell target, int maxticks);

}  // namespace testing_support
