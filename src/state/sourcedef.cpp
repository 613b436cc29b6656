/*
 * Looks an instance's definition up by its sourcenum and falls back to the shared empty entry when
 * the index lies outside the table.
 */
#include "state/sourcedef.h"

#include "state/mainvars.h"

namespace eng {

const Robj& sourceobj(const Rroomobj& ro) {
  const auto& t = state().objects;
  return t.has(ro.sourcenum) ? t.get(ro.sourcenum) : emptyentry<Robj>();
}

const Rcharacter& sourcechar(const Rroomchar& rc) {
  const auto& t = state().characters;
  return t.has(rc.sourcenum) ? t.get(rc.sourcenum) : emptyentry<Rcharacter>();
}

}  // namespace eng
