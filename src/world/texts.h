// Text lines per tick: the frame-sequence animation, text lines, text entry and their fades, and
// the movement of text lines and room objects.
#pragma once

#include "world/animation.h"

namespace eng {

// The frame-sequence animation (run ends it with "stopanimation()" after its last frame), the
// refresh of the variable texts of half the ring of 1000 text lines, the text entry field's shown
// text and the fades of the text lines. The walks visit only the lines in use (state/inuse.h).
void framesequenceandtexts(Runline run);
// Text lines, then the objects of every room, one tick toward their targets.
void movetextsandobjects();

}  // namespace eng
