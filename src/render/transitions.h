// The room fades drawn over the scene: the five transition styles while a room fades in or out,
// the black screen between two rooms, and the old picture cross-fading into the new room.
#pragma once

namespace eng {

// Everything that follows the room in a frame: the transition of `fadestyle` at `fadelevel`,
// then the black fill while the room is "leer" and the cross-fade snapshot of the blend styles.
void drawtransitions();

}  // namespace eng
