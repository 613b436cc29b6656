/*
 * Switches the game to closing once; a forced close bypasses the in-game check, and any later
 * request returns true without changing anything.
 */
#include "state/closing.h"

#include "state/mainvars.h"
#include "state/statenames.h"

namespace eng {

bool askclose() {
  Engine& st = state();
  if (st.runtime.closeaccepted) return true;
  if (st.gamestate != kIngame && !st.forceclose) return false;
  st.gamestate = kClosing;
  st.fadestate = kFadeEmpty;
  st.runtime.closeaccepted = true;
  return true;
}

bool askforcedclose() {
  state().forceclose = true;
  return askclose();
}

}  // namespace eng
