/*
 * Builds walk maps on 1-based cells, by hand or from a seeded mt19937, and shows them to the
 * planner through a WalkView that calls back into WalkMap::blocked. shortestlengths gives
 * reference distances by a Dijkstra search on the planner's own grid, errands picks seeded start
 * and target pairs, and walk drives calcnextstep tick by tick, noting what the walker did.
 */
#include "support/walkmaps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <stdexcept>

#include "world/walkstep.h"

namespace testing_support {

using eng::Cell;

WalkMap::WalkMap(int w, int h, uint8_t fill)
    : width(w), height(h), cells(static_cast<size_t>(w) * h, fill) {}

// Width comes from the first row and a row of another length throws; an empty list gives a 0 × 0
// map. Any character but '#' and '.' is a free named cell, a repeated letter keeping its last
// cell.
WalkMap WalkMap::draw(const std::vector<std::string>& rows) {
  WalkMap m(static_cast<int>(rows.empty() ? 0 : rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 1; y <= m.height; ++y) {
    const std::string& row = rows[y - 1];
    if (static_cast<int>(row.size()) != m.width) throw std::invalid_argument("ragged map row");
    for (int x = 1; x <= m.width; ++x) {
      const char c = row[x - 1];
      m.set(x, y, c == '#');
      if (c != '#' && c != '.') m.marks[c] = {x, y};
    }
  }
  return m;
}

bool WalkMap::blocked(int x, int y) const {
  // Cells outside the map count as blocked, and set ignores them, so fillrect clips to the map.
  if (x < 1 || y < 1 || x > width || y > height) return true;
  return cells[(x - 1) + static_cast<size_t>(y - 1) * width] != 0;
}

void WalkMap::set(int x, int y, bool isblocked) {
  if (x < 1 || y < 1 || x > width || y > height) return;
  cells[(x - 1) + static_cast<size_t>(y - 1) * width] = isblocked ? 1 : 0;
}

void WalkMap::fillrect(int x1, int y1, int x2, int y2, bool isblocked) {
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) set(x, y, isblocked);
}

eng::WalkView WalkMap::view() const {
  eng::WalkView v;
  v.width = width;
  v.height = height;
  v.ctx = this;
  v.mapblocked = [](const void* ctx, int x, int y) {
    return static_cast<const WalkMap*>(ctx)->blocked(x, y);
  };
  return v;
}

namespace {

using Rng = std::mt19937;

int between(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

WalkMap clutter(Rng& rng, int percent) {
  WalkMap m;
  // A cell is blocked when a draw from 0..99 falls below percent: 20 blocks about one cell in
  // five.
  for (auto& c : m.cells) c = between(rng, 0, 99) < percent ? 1 : 0;
  return m;
}

// A room's floor seen in perspective, narrower at the back, with furniture standing on it:
// boxes, round tables and thin pillars, some of them cutting off a corner of the floor.
WalkMap islands(Rng& rng) {
  WalkMap m(eng::kmapwidth, eng::kmapheight, 1);
  const int top = between(rng, 15, 45), inset = between(rng, 10, 50);
  for (int y = top; y <= m.height; ++y) {
    // Everything starts blocked; each row from top down opens between margins that shrink
    // linearly: with height 96, top 30 and inset 20, row 63 opens from column 11 and the bottom
    // row from column 1.
    const int margin = inset * (m.height - y) / (m.height - top) + 1;
    m.fillrect(margin, y, m.width - margin, y, false);
  }
  const int count = between(rng, 3, 9);
  for (int i = 0; i < count; ++i) {
    const int w = between(rng, 2, 26), h = between(rng, 2, 12);
    const int x = between(rng, 1, m.width - w), y = between(rng, top - 3, m.height - h);
    // One piece in three is a solid rectangle; the rest block the ellipse inscribed in their box.
    // Pieces may start three rows above the floor, where cells are already blocked.
    if (between(rng, 0, 2) == 0) {
      m.fillrect(x, y, x + w, y + h, true);
      continue;
    }
    const double rx = w / 2.0, ry = h / 2.0;
    for (int cx = x; cx <= x + w; ++cx)
      for (int cy = y; cy <= y + h; ++cy) {
        const double ex = (cx - x - rx) / rx, ey = (cy - y - ry) / ry;
        if (ex * ex + ey * ey <= 1.0) m.set(cx, cy, true);
      }
  }
  return m;
}

// Walls across the map with the way through them at alternate ends.
WalkMap serpentine(Rng& rng) {
  WalkMap m;
  const int period = between(rng, 6, 16), thick = between(rng, 1, 3), gap = between(rng, 2, 8);
  const bool vertical = between(rng, 0, 1) == 0;
  const int across = vertical ? m.width : m.height, along = vertical ? m.height : m.width;
  bool gapatend = false;
  for (int w = period; w + thick - 1 <= across - 2; w += period) {
    for (int t = 0; t < thick; ++t)
      for (int a = 1; a <= along; ++a) {
        const bool open = gapatend ? a > along - gap : a <= gap;
        if (!open) vertical ? m.set(w + t, a, true) : m.set(a, w + t, true);
      }
    gapatend = !gapatend;
  }
  return m;
}

}  // namespace

WalkMap makemap(MapKind kind, uint32_t seed, int percent) {
  Rng rng(seed);
  switch (kind) {
    case MapKind::clutter:
      return clutter(rng, percent);
    case MapKind::islands:
      return islands(rng);
    case MapKind::serpentine:
      return serpentine(rng);
  }
  return WalkMap();
}

const char* kindname(MapKind kind) {
  switch (kind) {
    case MapKind::clutter:
      return "clutter";
    case MapKind::islands:
      return "islands";
    case MapKind::serpentine:
      return "serpentine";
  }
  return "?";
}

void crowd(eng::WalkView& view, uint32_t seed, bool doppel) {
  Rng rng(seed);
  view.doppelwalkmap = doppel;
  for (int k = 0; k < 6; ++k) {
    const int index = static_cast<int>(rng() % 300) + 1;
    const int x = static_cast<int>(rng() % 192) + 1;
    const int y = static_cast<int>(rng() % 96) + 1;
    view.footprints[k] = {index, {x, y}};
  }
  view.footprintcount = 6;
}

std::vector<double> shortestlengths(const eng::WalkView& view, Cell start) {
  auto grid = std::make_unique<eng::PlanGrid>();
  grid->build(view);
  // The start cell is cleared on the grid so a start on a blocked cell is still searched from.
  grid->set(start.x, start.y, 0);
  std::vector<double> len(eng::PlanGrid::cols * eng::PlanGrid::rows, -1.0);
  if (!eng::PlanGrid::inside(start.x, start.y)) return len;
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const int from = eng::PlanGrid::index(start.x, start.y);
  len[from] = 0;
  open.push({0.0, from});
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    // Stale queue entries, pushed before a shorter length was found, are skipped.
    if (d > len[i]) continue;
    const Cell at = eng::PlanGrid::cellat(i);
    for (int dir = 1; dir <= 8; ++dir) {
      Cell step;
      eng::dirtodelta(dir, step);
      const Cell nb = at + step;
      if (grid->blocked(nb)) continue;
      const int ni = eng::PlanGrid::index(nb.x, nb.y);
      // Odd directions cost 1 and even ones √2: a cell two across and one down is 1 + √2 ≈ 2.414
      // away.
      const double nd = d + (dir % 2 == 1 ? 1.0 : std::sqrt(2.0));
      if (len[ni] >= 0 && len[ni] <= nd) continue;
      len[ni] = nd;
      open.push({nd, ni});
    }
  }
  return len;
}

double lengthto(const std::vector<double>& lengths, Cell c) {
  if (!eng::PlanGrid::inside(c.x, c.y)) return -1;
  return lengths[eng::PlanGrid::index(c.x, c.y)];
}

std::vector<Errand> errands(const WalkMap& map, uint32_t seed, int count) {
  Rng rng(seed);
  std::vector<Cell> free;
  for (int x = 1; x <= map.width; ++x)
    for (int y = 1; y <= map.height; ++y)
      if (!map.blocked(x, y)) free.push_back({x, y});
  std::vector<Errand> out;
  // Free cells are gathered column by column; start and target are drawn independently and may be
  // the same cell.
  if (free.size() < 2) return out;
  const int last = static_cast<int>(free.size()) - 1;
  for (int i = 0; i < count; ++i)
    out.push_back({free[between(rng, 0, last)], free[between(rng, 0, last)]});
  return out;
}

WalkResult walk(const eng::WalkView& view, eng::PathPlanner& planner, Cell start, Cell target,
                int maxticks) {
  auto grid = std::make_unique<eng::PlanGrid>();
  eng::WalkerPlan w;
  w.walkto = target;
  Cell cell = start;
  WalkResult r;
  for (; r.ticks < maxticks; ++r.ticks) {
    // calcnextstep may rewrite w.walkto, so stopped tests the current target while arrived, set
    // after the loop, tests the original one.
    if (cell == w.walkto) {
      r.stopped = true;
      break;
    }
    const Cell move = eng::calcnextstep(view, w, cell, w.walkto, planner, *grid);
    // An out-of-range stepcount ends the walk before steps is read.
    if (w.stepcount < 0 || w.stepcount > eng::WalkerPlan::maxsteps) {
      r.stackoverflow = true;
      break;
    }
    for (int i = 1; i <= w.stepcount; ++i)
      if (!eng::PlanGrid::inside(w.steps[i].x, w.steps[i].y)) r.offgrid = true;
    cell = cell + move;
    // A diagonal step adds √2; leaving the map is noted but the walk goes on.
    r.length += std::hypot(move.x, move.y);
    if (cell.x < 1 || cell.y < 1 || cell.x > eng::kmapwidth || cell.y > eng::kmapheight)
      r.leftmap = true;
  }
  r.arrived = cell == target;
  return r;
}

}  // namespace testing_support
