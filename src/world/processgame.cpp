#include "world/processgame.h"

#include "state/mainvars.h"

namespace eng {

// For now only the loading states move on. The whole tick (editor link, fades, effects, sound,
// scripts, movement, animation) comes with the processing tick, and "loading" will run the
// game-data loader there; until then the load is taken as done at once.
void processgame() {
  Engine& st = state();
  if (st.gamestate == "prepreloading") {
    // The single-instance lock was taken at start-up. A loading picture is shown first.
    if (st.loadingimage.id == -1 || st.loadingshown) st.gamestate = "preloading";
    return;
  }
  if (st.gamestate == "loading") {
    st.gamestate = "isloading";
    st.gamestate = "loadingdone";  // stands in for the game-data loader
    return;
  }
}

}  // namespace eng
