/*
 * Connects engine state to the grid planner. Each call copies the walker's waypoint stack and plan
 * watch from roomchars and planwatch into one shared scratch set. It then builds a view of the
 * room's walk map with the cells of the other instances, runs the guarded planner and writes the
 * result back. findpath always plans, and calcnextstep returns the next move.
 */
#include "world/pathfinding.h"

#include <cmath>
#include <memory>

#include "state/mainvars.h"
#include "state/sourcedef.h"
#include "world/pathplanner_guarded.h"
#include "world/walkstep.h"

namespace eng {

namespace {

// This cell number is returned for coordinates that give no usable cell.
constexpr int kfaroff = 1000000;

// Working space of one plan. Nothing in it outlives the call that uses it, so one set serves
// every walker; it is made on first use because the planners' trails are large.
struct PlanScratch {
  PlanGrid grid;
  GuardedPlanner planner;
  WalkView view;
  WalkerPlan walker;
};

PlanScratch& scratch() {
  // It is built on the first call and kept from then on. Every plan reuses it, so one plan must
  // finish before the next starts.
  static const std::unique_ptr<PlanScratch> s = std::make_unique<PlanScratch>();
  return *s;
}

Cell tocell(point p) { return {p.X, p.Y}; }
point topoint(Cell c) { return {c.x, c.y}; }

// ctx is the room's Walkmap, set in makewalkview.
bool roommapblocked(const void* ctx, int x, int y) {
  return static_cast<const Walkmap*>(ctx)->blocked(x, y) != 0;
}

void loadwalker(int walker, WalkerPlan& w) {
  const Engine& e = state();
  const Rroomchar& rc = e.roomchars.get(walker);
  // A stack count outside the stack (a damaged save game) is an empty stack: the walker plans.
  w.stepcount = rc.stepcount >= 0 && rc.stepcount <= WalkerPlan::maxsteps ? rc.stepcount : 0;
  // All 255 slots are copied whatever the count, so the planner sees the whole stored stack.
  for (int i = 1; i <= WalkerPlan::maxsteps; ++i) w.steps[i] = tocell(rc.steps.get(i));
  w.walkto = tocell(rc.walkto);
  w.lastwalkto = tocell(rc.lastwalkto);
  w.lookto = rc.lookto;
  w.startdirection = rc.startdirection;
  const Rplanwatch& pw = e.planwatch.get(walker);
  w.watch = {tocell(pw.target), pw.nearest, pw.plans};
}

void storewalker(int walker, const WalkerPlan& w) {
  Engine& e = state();
  Rroomchar& rc = e.roomchars[walker];
  rc.stepcount = w.stepcount;
  // Only the slots up to the new count are written, and higher ones keep their old points.
  for (int i = 1; i <= w.stepcount; ++i) rc.steps[i] = topoint(w.steps[i]);
  rc.walkto = topoint(w.walkto);
  rc.lastwalkto = topoint(w.lastwalkto);
  rc.lookto = w.lookto;
  e.planwatch[walker] = {topoint(w.watch.target), w.watch.nearest, w.watch.plans};
}

}  // namespace

int walkcellof(float coordinate, double cellsize) {
  const long double q = static_cast<long double>(coordinate) / cellsize;
  // With cell size 10, 35.7 gives 3.57, cut to 3, which is cell 4. -5 gives -0.5, cut to 0, which
  // is cell 1, so cell 1 spans from -10 to 10. A size of 0 gives infinity or NaN, and NaN is not
  // below 0, so it lands at +kfaroff.
  if (!std::isfinite(q) || q >= kfaroff || q <= -kfaroff) return q < 0 ? -kfaroff : kfaroff;
  return static_cast<int>(q) + 1;  // the conversion cuts toward zero, as Trunc does
}

double roomcellsize(int room) {
  const Engine& e = state();
  return e.rooms.get(room).doppelwalkmap ? e.walkcelldouble : e.walkcell;
}

int walkerroom(const std::string& name) {
  const Engine& e = state();
  // The search stops at the first missing room number.
  for (int r = 1; r <= e.roomcount && e.rooms.has(r); ++r)
    if (e.rooms.get(r).name == name) return r;
  return -1;
}

void makewalkview(int walker, int room, WalkView& view) {
  const Engine& e = state();
  const Rroom& r = e.rooms.get(room);
  const double size = roomcellsize(room);
  view = WalkView{};
  view.mapblocked = roommapblocked;
  view.ctx = &r.walkmap;
  view.doppelwalkmap = r.doppelwalkmap;
  for (int k = e.roomchars.lo(); k <= e.roomchars.hi(); ++k) {
    const Rroomchar& rc = e.roomchars.get(k);
    // The walker itself, empty slots, instances in other rooms and ghosts are skipped. Every other
    // instance adds its cell as a footprint.
    if (k == walker || rc.instance.empty() || rc.iswhere != r.name || sourcechar(rc).ghost)
      continue;
    view.footprints[view.footprintcount++] = {
        k, {walkcellof(rc.position.x, size), walkcellof(rc.position.y, size)}};
  }
}

void findpath(int walker, int startx, int starty, int room, point target) {
  PlanScratch& s = scratch();
  state().walkcellsize = roomcellsize(room);  // the size this plan measured cells with
  makewalkview(walker, room, s.view);
  loadwalker(walker, s.walker);
  findpath(s.view, s.walker, {startx, starty}, tocell(target), s.planner, s.grid);
  storewalker(walker, s.walker);
}

void calcnextstep(int walker, int cellx, int celly, point& move, point target) {
  move = {0, 0};
  // When the walker is already on the target, there is no move and no plan.
  if (cellx == target.X && celly == target.Y) return;
  const int room = walkerroom(state().roomchars.get(walker).iswhere);
  if (room < 0) return;
  PlanScratch& s = scratch();
  makewalkview(walker, room, s.view);
  loadwalker(walker, s.walker);
  const Cell m = calcnextstep(s.view, s.walker, {cellx, celly}, tocell(target), s.planner, s.grid);
  storewalker(walker, s.walker);
  move = topoint(m);
}

}  // namespace eng
