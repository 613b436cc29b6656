// The walk grid a plan runs on, the planner's eight directions and the walker's straight line.
// Both planners and the step chooser share the straight line, so a route that the planner has
// checked with it is one the walker can actually walk.
#pragma once

#include <array>
#include <cstdint>

namespace eng {

// A walk-map cell (x 1..192, y 1..96 inside the room).
struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(Cell, Cell) = default;
};

inline Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }

inline int sign(int v) { return (v > 0) - (v < 0); }

// The step toward b on each axis: -1, 0 or 1.
inline Cell signstep(Cell from, Cell to) { return {sign(to.x - from.x), sign(to.y - from.y)}; }

// Size of the walk map every room has.
inline constexpr int kmapwidth = 192;
inline constexpr int kmapheight = 96;

// Another instance standing in the room: its index in roomchars and its cell.
struct Footprint {
  int index = 0;
  Cell cell;
};

// What a plan and a step need to know of a room: its walk map, whether the map has half-size
// cells, and where the other instances stand (the walker itself and ghosts are left out by
// whoever fills it in).
struct WalkView {
  int width = kmapwidth;  // cells beyond width or height count as blocked
  int height = kmapheight;
  bool (*mapblocked)(const void* ctx, int x, int y) = nullptr;  // asked for 1..width, 1..height
  const void* ctx = nullptr;
  bool doppelwalkmap = false;
  std::array<Footprint, 300> footprints{};
  int footprintcount = 0;

  // The walk map alone: cells outside 1..width by 1..height are blocked.
  bool mapcellblocked(int x, int y) const;
};

// Directions of the planner, clockwise from up: 1 up, 2 up-right, ... 8 up-left.
// A direction above 8 is reduced by 8 and one below 1 raised by 8, once; a value still outside
// 1..8 leaves out unchanged and gives false.
bool dirtodelta(int direction, Cell& out);
// The direction of a one-cell step, or def for any other pair.
int deltatodir(int dx, int dy, int def);
// A direction brought back into 1..8.
int wrapdir(int direction);

// The planner's grid: x -2..197, y -2..99, 1 = blocked. Rebuilt from scratch for every plan,
// margin included, so nothing a previous plan wrote can leak into the next one.
class PlanGrid {
 public:
  static constexpr int xlo = -2, xhi = 197, ylo = -2, yhi = 99;
  static constexpr int cols = xhi - xlo + 1, rows = yhi - ylo + 1;

  // The ring at x 0 and 193 / y 0 and 97, the room's walk map and the other instances'
  // footprints (3 cells; 7 and 5 rows on a double walk map).
  void build(const WalkView& view);

  static bool inside(int x, int y) { return x >= xlo && x <= xhi && y >= ylo && y <= yhi; }
  static int index(int x, int y) { return (x - xlo) + (y - ylo) * cols; }
  static Cell cellat(int i) { return {i % cols + xlo, i / cols + ylo}; }

  // Every read goes through here: anything outside the grid counts as blocked.
  bool blocked(int x, int y) const {
    ++reads;
    return !inside(x, y) || cells_[index(x, y)] != 0;
  }
  bool blocked(Cell c) const { return blocked(c.x, c.y); }
  // Writes outside the grid are dropped.
  void set(int x, int y, uint8_t v) {
    if (inside(x, y)) cells_[index(x, y)] = v;
  }

  // Grid reads since the counter was last cleared; what the benchmark compares planners by.
  mutable uint64_t reads = 0;

 private:
  std::array<uint8_t, cols * rows> cells_{};
};

// One step of the walker's straight line from at toward to: the diagonal (or straight) step
// when its cell is free, else the vertical step, else the horizontal one. free is false when
// none of them is free; d is then the diagonal step.
struct LineStep {
  Cell d;
  bool free = false;
};

template <class Blocked>
LineStep linestep(Cell at, Cell to, Blocked&& blocked) {
  const Cell p = signstep(at, to);
  if (!blocked(at + p)) return {p, true};
  if (p.y != 0 && !blocked(at + Cell{0, p.y})) return {{0, p.y}, true};
  if (p.x != 0 && !blocked(at + Cell{p.x, 0})) return {{p.x, 0}, true};
  return {p, false};
}

// Whether the walker's straight line from from reaches to without running into a cell where
// no step is free.
bool lineclear(const PlanGrid& grid, Cell from, Cell to);

// Whether the straight line reaches each of many cells from one start: the same answers as
// lineclear, for a fraction of the reads. While the line heads diagonally its steps do not
// depend on where exactly it is going, only on the quadrant; so the four diagonal walks from the
// start are made once, and the line to a cell is the walk up to where it first lines up with
// the cell on one axis, then straight on along the other.
class SightLines {
 public:
  void reset(Cell from);
  bool clear(const PlanGrid& grid, Cell to);

 private:
  static constexpr int maxwalk = PlanGrid::cols + PlanGrid::rows;
  struct Walk {
    bool built = false;
    std::array<int16_t, PlanGrid::cols> firstx;  // first walk index on each column, -1 none
    std::array<int16_t, PlanGrid::rows> firsty;
    std::array<Cell, maxwalk + 1> cells;
  };
  Walk& walk(const PlanGrid& grid, Cell quadrant);

  Cell from_;
  std::array<Walk, 4> walks_;
};

// The straight line drawn through obstacles: where it first runs into one (the entry) and
// every free cell where it comes out again (the exits), each with the planner's direction.
struct TraceExit {
  Cell cell;
  int dir = 0;
};

struct TraceLog {
  static constexpr int maxexits = 500;
  bool hasentry = false;
  Cell entry;
  int entrydir = 0;
  std::array<TraceExit, maxexits> exits{};
  int exitcount = 0;
};

void tracethrough(const PlanGrid& grid, Cell from, Cell to, TraceLog& log);

}  // namespace eng
