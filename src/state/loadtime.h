// The values a record gets from the loader besides the fields it reads from the game files,
// gathered in one place so that the loader, the save-game reader and the tests agree on them.
// Each helper runs after the record's own fields were read.
//
// Frames: the loader writes a frame only when it holds something (frameisblank false), so an
// animation state without frames allocates nothing; the helpers below only visit the states that
// were written.
#pragma once

#include "state/worldrecords.h"

namespace eng {

// A frame with no image, no script line and no offsets.
bool frameisblank(const Rframe& f);
// True when the frame shows a picture (either of its two images is named).
bool framehasimage(const Rframe& f);

// Object definition: `ani_count` per state and the cached image slots -99 (not looked up yet).
void loadobjectvalues(Robj& o);
// Character definition: `ani_count` per animation and the cached image slots -99.
void loadcharactervalues(Rcharacter& c);
// Item: state 1, its script line pending, an empty state queue, counters 1, `ani_count` per state.
void loaditemvalues(RItem& it);
// Room, before its objects are read: no objects yet, full light, the scroll target at the
// scroll position.
void loadroomvalues(Rroom& r);
// Room object, with its `position` read: at rest at its rounded position, counters 1, no
// instobj state, an empty state queue, full light. `sourcenum` is the loader's (objindex).
void loadroomobjvalues(Rroomobj& ro);
// Character instance, with its `position`, `startdirection` and `sourcenum` read. `def` is its
// definition (sourcechar: the empty one when unknown, which gives no offset, no walk sound and
// no idle animation). `aktion` is the start direction, direction 4 giving animation 3 (the
// mirrored right-facing stand), but the position is shifted by `middle` of the animation whose
// number is the start direction, animation 4 for direction 4.
void loadroomcharvalues(Rroomchar& rc, const Rcharacter& def);

}  // namespace eng
