#include "render/renderoverlay.h"

#include "render/devoverlay.h"
#include "render/dialoguerows.h"
#include "render/gamecursor.h"
#include "render/menuoverlay.h"
#include "render/overlayrooms.h"
#include "render/overlaytexts.h"
#include "state/mainvars.h"
#include "state/statenames.h"

namespace eng {

// Back to front: what belongs to the game (dialogue, overlay rooms, texts, speech), the built-in
// menu or its yes/no box, the cursor over all of it, and last what the developer mode shows.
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
  drawyesnobox();
  drawbuiltinmenu();
  drawgamecursor();
  keepsystemcursor();
  drawdeveloperline();
  drawdebugpage();
  drawconsole();
}

}  // namespace eng
