#include "world/camera.h"

#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

void camerastep() {
  Engine& s = state();
  if (s.fadestate != kFadeIn && s.fadestate != kFadeFull) return;
  if (s.cutmode.incutscene || s.playername == kNobody || !s.camerafollow) return;
  if (!s.rooms.has(s.currentroom)) return;
  for (int32_t i = 1; i <= kRoomcharPassCap; ++i) {
    const Rroomchar& c = s.roomchars.get(i);
    if (c.instance != s.playername) continue;
    // Where the player is drawn, the slide still to do taken off.
    int32_t cx = round32(double(c.position.x) - double(c.walkpixel.x)) - s.gamewidth / 2;
    int32_t cy =
        round32(double(c.position.y) - double(c.walkpixel.y)) - s.gameheight / 2 - 4 * s.walkcell;
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    Rroom& room = s.rooms[s.currentroom];
    // A room smaller than the screen gets a target above or left of its corner.
    if (room.width < s.gamewidth + cx) cx = room.width - s.gamewidth;
    if (room.height < s.gameheight + cy) cy = room.height - s.gameheight;
    room.sollpos = {cx, cy};
    return;
  }
}

}  // namespace eng
