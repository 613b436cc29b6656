#include "world/pathplanner_wallfollow.h"

namespace eng {

namespace {

constexpr int A1 = 0, A2 = 1, B1 = 2, B2 = 3;
constexpr Cell knowaypoint{-1, -1};

// An exit right beside the tip of a corner is moved one row along the wall, so that the
// followers start beside the wall rather than at the tip: the diagonal neighbour tested, whose
// row step is also the move. The first rule that applies wins.
constexpr std::array<Cell, 4> kcornerrules = {{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};

}  // namespace

PlanOutcome WallFollowPlanner::plan(const PlanGrid& grid, WalkerPlan& w, Cell start, Cell target,
                                    bool targetblocked) {
  // One pass per waypoint; the stack's capacity bounds the passes.
  for (;;) {
    tracethrough(grid, start, target, log_);
    if (targetblocked) {
      retarget(w, start, log_);
      return PlanOutcome::retargeted;
    }
    if (log_.exitcount == 0) {
      finishstack(w);
      return PlanOutcome::found;
    }
    nudgeexits(grid);
    const FollowResult r = follow(grid);
    if (r != FollowResult::route) {
      giveup(w, start, r == FollowResult::giveupfacing ? w.startdirection : 999);
      return PlanOutcome::gaveup;
    }
    const Cell next = shorten(grid, start);
    // A pass that would start where this one did, or nowhere, would repeat itself for ever.
    if (next == knowaypoint || next == start || w.stepcount >= WalkerPlan::maxsteps) {
      giveup(w, start, 999);
      return PlanOutcome::gaveup;
    }
    w.steps[++w.stepcount] = next;
    start = next;
  }
}

void WallFollowPlanner::nudgeexits(const PlanGrid& grid) {
  for (int i = 0; i < log_.exitcount; ++i) {
    Cell& e = log_.exits[i].cell;
    for (const Cell r : kcornerrules) {
      if (grid.blocked(e.x + r.x, e.y + r.y) && !grid.blocked(e.x + r.x, e.y) &&
          !grid.blocked(e.x, e.y + r.y)) {
        e.y += r.y;
        break;
      }
    }
  }
}

void WallFollowPlanner::startfollowers(int exitindex) {
  const TraceExit& e = log_.exits[exitindex - 1];
  const Cell pos[4] = {e.cell, e.cell, log_.entry, log_.entry};
  const int dir[4] = {e.dir, e.dir, log_.entrydir, log_.entrydir};
  const int turn[4] = {2, -2, 2, -2};
  for (int i = 0; i < 4; ++i) {
    Follower& f = followers_[i];
    f.pos = pos[i];
    f.dir = dir[i];
    f.turn = turn[i];
    f.turnsum = 999;
    f.stepcount = 0;
    f.firstdir = 0;
    f.move = {0, 0};
  }
}

bool WallFollowPlanner::findmove(const PlanGrid& grid, Follower& f) {
  for (int tries = 0; tries < maxtries; ++tries) {
    Cell ahead{0, 0};
    dirtodelta(f.dir, ahead);
    if (!grid.blocked(f.pos + ahead)) {
      f.move = ahead;
      f.dir = wrapdir(f.dir - f.turn);
      if (f.turnsum != 999) f.turnsum -= f.turn / 2;
      return true;
    }
    Cell side{0, 0};
    dirtodelta(f.dir + f.turn, side);
    if (!grid.blocked(f.pos + side)) {
      f.move = side;
      return true;
    }
    f.dir = wrapdir(f.dir + f.turn);
    if (f.turnsum != 999) f.turnsum += f.turn / 2;
  }
  return false;
}

// Moves and advances one follower; false when the plan must give up.
bool WallFollowPlanner::step(const PlanGrid& grid, Follower& f) {
  if (!findmove(grid, f)) return false;
  f.pos = f.pos + f.move;
  if (f.turnsum == 999) f.turnsum = 0;
  if (++f.stepcount > maxtrail) return false;
  if (f.stepcount == 1) f.firstdir = f.dir;
  f.trail[f.stepcount - 1] = f.pos;
  return true;
}

bool WallFollowPlanner::looped(const Follower& f) {
  return f.stepcount > 1 && f.pos == f.trail[0] && f.dir == f.firstdir;
}

WallFollowPlanner::FollowResult WallFollowPlanner::follow(const PlanGrid& grid) {
  Follower& a1 = followers_[A1];
  Follower& b1 = followers_[B1];
  // Every start of the followers uses up an exit, and every round of them a trail cell.
  for (int exitindex = log_.exitcount; exitindex >= 1; --exitindex) {
    startfollowers(exitindex);
    for (;;) {
      if (!step(grid, a1) || !step(grid, followers_[A2])) return FollowResult::giveup;
      if (looped(a1)) {
        if (a1.turnsum > 0 && exitindex == log_.exitcount) return FollowResult::giveup;
        break;
      }
      if (met()) return FollowResult::route;
      if (!step(grid, b1) || !step(grid, followers_[B2])) return FollowResult::giveup;
      if (looped(b1) && b1.turnsum > 0) return FollowResult::giveupfacing;
      if (met()) return FollowResult::route;
    }
  }
  // A1 looped at the first exit too: no exit is left to start from.
  return FollowResult::giveup;
}

bool WallFollowPlanner::met() {
  const Follower* a = nullptr;
  const Follower* b = nullptr;
  for (int i : {A1, A2})
    for (int j : {B1, B2})
      if (followers_[i].pos == followers_[j].pos) {
        a = &followers_[i];
        b = &followers_[j];
      }
  if (a == nullptr) return false;
  routelen_ = 0;
  route_[routelen_++] = log_.entry;
  for (int k = 0; k < b->stepcount; ++k) route_[routelen_++] = b->trail[k];
  for (int k = a->stepcount - 1; k >= 0; --k) route_[routelen_++] = a->trail[k];
  return true;
}

// The last route cell the walker's straight line reaches from start; searching from the end
// finds the same cell as trying them all in order and keeping the last that worked.
Cell WallFollowPlanner::shorten(const PlanGrid& grid, Cell start) {
  sight_.reset(start);
  for (int i = routelen_ - 1; i >= 0; --i)
    if (sight_.clear(grid, route_[i])) return route_[i];
  return knowaypoint;
}

}  // namespace eng
