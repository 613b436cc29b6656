// The walk planner and the step chooser on the engine state: the entry points the tick and the
// walking commands use. They read the room's walk map and the instances standing in it, and
// write the walker's waypoint stack, `lastwalkto`, and where needed `walkto` and `lookto`.
#pragma once

#include "state/basictypes.h"
#include "world/pathplanner.h"

namespace eng {

// The walk-map cell of a room coordinate: Trunc(coordinate / cell size) + 1. A coordinate that
// gives no sensible cell (infinite, not a number, a cell size of 0) lands far off the map.
int walkcellof(float coordinate, double cellsize);

// The cell size of room r: `walkcelldouble` on a double walk map, else `walkcell`.
double roomcellsize(int room);

// The first room 1..roomcount named name; -1 when there is none.
int walkerroom(const std::string& name);

// What the planner sees of room for walker: the walk map and every other instance 1..300
// standing in it that is not a ghost.
void makewalkview(int walker, int room, WalkView& view);

// Plans the waypoint stack of roomchars[walker] from its cell (startx, starty) in rooms[room]
// toward target; `walkcellsize` becomes the room's cell size.
void findpath(int walker, int startx, int starty, int room, point target);

// The next move of roomchars[walker] standing on cell (cellx, celly) and walking to target
// (its `walkto`); (0, 0) when it stays. Plans when needed; a walker in no room stays.
void calcnextstep(int walker, int cellx, int celly, point& move, point target);

}  // namespace eng
