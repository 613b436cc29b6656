// One character instance drawn with the frames of its definition: into the scene, as a floor
// reflection into a style-0 fx shape's target, or as a wall-mirror image into a style-1 one.
// Each scales by depth, picks the current frame, tints with the instance's and the room's light
// and puts the animation's middle point on the instance's foot.
#pragma once

#include <cstdint>

namespace eng {

struct Rroomchar;

// The zoom of an instance standing in walk-map row `row` (a real number) of the current room:
// the depth lines, the room's zoom step, the instance's percent, `dontzoom`, at least 0.05.
double depthzoom(const Rroomchar& instance, double row);

// True when the instance is drawn as direction 3 flipped: it faces 4 and its definition has no
// left-facing animations of its own.
bool drawnmirrored(const Rroomchar& instance);

// `drawchar` points at roomchars[instance] when these are called. Mirrored: direction 4 drawn
// as direction 3 flipped, for a definition without `useleft`.
void drawcharacter(int32_t instance, bool mirrored);
void drawcharacterfx(int32_t instance, bool mirrored);
void drawcharactermirror(int32_t instance, int32_t offsetx, int32_t offsety, int32_t middle,
                         bool useroompos);

}  // namespace eng
