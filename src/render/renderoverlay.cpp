#include "render/renderoverlay.h"

#include "render/dialoguerows.h"
#include "render/gamecursor.h"
#include "render/overlayrooms.h"
#include "render/overlaytexts.h"
#include "state/mainvars.h"
#include "state/statenames.h"

namespace eng {

// Back to front: what belongs to the game (dialogue, overlay rooms, texts, speech), then the
// cursor over all of it. The yes/no box and the built-in menu come between the info line and
// the cursor, the developer line, debug page and console after the system cursor, once they are
// drawn.
void renderoverlay() {
  if (state().gamestate != kIngame) return;
  drawdialoguerows();
  drawoverlayrooms();
  drawscreentexts();
  drawtextentry();
  drawactionline();
  drawspeech();
  drawnarrator();
  drawinfoline();
  drawgamecursor();
  keepsystemcursor();
}

}  // namespace eng
