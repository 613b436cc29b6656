// The definition behind a room object or a character instance. An instance whose `source` names
// no definition has `sourcenum` -1; reading its definition gives a shared empty one (no frames,
// no sizes, no flags) instead of indexing the table with -1.
#pragma once

#include "state/worldrecords.h"

namespace eng {

// objects[sourcenum], or the empty definition when sourcenum lies outside 1..2000.
const Robj& sourceobj(const Rroomobj& ro);
// characters[sourcenum], or the empty definition when sourcenum lies outside 1..300.
const Rcharacter& sourcechar(const Rroomchar& rc);

}  // namespace eng
