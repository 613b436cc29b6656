#include "world/pathplanner_astar.h"

#include <algorithm>
#include <cstdlib>

namespace eng {

namespace {

constexpr int kstraightcost = 10;
constexpr int kdiagonalcost = 14;

// Octile distance in the same units as the step costs.
int octile(Cell a, Cell b) {
  const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
  return kstraightcost * std::max(dx, dy) + (kdiagonalcost - kstraightcost) * std::min(dx, dy);
}

// Best first: lowest estimate, then nearest the target, then the lower cell index, so that
// equal routes always come out the same.
constexpr auto worse = [](const auto& a, const auto& b) {
  if (a.f != b.f) return a.f > b.f;
  if (a.h != b.h) return a.h > b.h;
  return a.index > b.index;
};

}  // namespace

AstarPlanner::AstarPlanner() { open_.reserve(static_cast<size_t>(cellcount) * 8 + 1); }

PlanOutcome AstarPlanner::plan(const PlanGrid& grid, WalkerPlan& w, Cell start, Cell target,
                               bool targetblocked) {
  if (targetblocked) {
    retarget(grid, w, start, target, log_);
    return PlanOutcome::retargeted;
  }
  if (!search(grid, start, target)) {
    giveup(w, start, 999);
    return PlanOutcome::gaveup;
  }
  pushwaypoints(grid, w);
  finishstack(w);
  return PlanOutcome::found;
}

bool AstarPlanner::search(const PlanGrid& grid, Cell start, Cell target) {
  pathlen_ = 0;
  if (!PlanGrid::inside(start.x, start.y) || !PlanGrid::inside(target.x, target.y)) return false;
  if (++generation_ == 0) {  // the stamps wrapped: start them over
    seen_.fill(0);
    closed_.fill(0);
    generation_ = 1;
  }
  const int from = PlanGrid::index(start.x, start.y), to = PlanGrid::index(target.x, target.y);
  open_.clear();
  g_[from] = 0;
  parent_[from] = -1;
  seen_[from] = generation_;
  open_.push_back({octile(start, target), octile(start, target), from});
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), worse);
    const Node n = open_.back();
    open_.pop_back();
    if (closed_[n.index] == generation_) continue;
    closed_[n.index] = generation_;
    if (n.index == to) break;
    const Cell at = PlanGrid::cellat(n.index);
    for (int d = 1; d <= 8; ++d) {
      Cell step;
      dirtodelta(d, step);
      const Cell nb = at + step;
      if (!PlanGrid::inside(nb.x, nb.y)) continue;
      const int ni = PlanGrid::index(nb.x, nb.y);
      if (closed_[ni] == generation_ || grid.blocked(nb)) continue;
      const int ng = g_[n.index] + (d % 2 == 1 ? kstraightcost : kdiagonalcost);
      if (seen_[ni] == generation_ && g_[ni] <= ng) continue;
      seen_[ni] = generation_;
      g_[ni] = ng;
      parent_[ni] = n.index;
      const int h = octile(nb, target);
      open_.push_back({ng + h, h, ni});
      std::push_heap(open_.begin(), open_.end(), worse);
    }
  }
  if (closed_[to] != generation_) return false;
  for (int i = to; i >= 0; i = parent_[i]) path_[pathlen_++] = PlanGrid::cellat(i);
  std::reverse(path_.begin(), path_.begin() + pathlen_);
  return true;
}

// Pulls the route tight: from each waypoint, the farthest route cell the walker's straight
// line still reaches before it first fails becomes the next one.
void AstarPlanner::pushwaypoints(const PlanGrid& grid, WalkerPlan& w) {
  const int last = pathlen_ - 1;
  int at = 0;
  while (at < last) {
    sight_.reset(path_[at]);
    int next = at + 1;
    while (next < last && sight_.clear(grid, path_[next + 1])) ++next;
    if (next == last) break;
    // A stack that is full leaves the rest to the plan made when the walker gets there.
    if (w.stepcount >= WalkerPlan::maxsteps) break;
    w.steps[++w.stepcount] = path_[next];
    at = next;
  }
}

}  // namespace eng
