// The built-in menu and its yes/no box over the game, drawn from the geometry the mouse tests
// (a 240 x 240 panel in the middle of the screen), in the game's menu colours and the system
// font. The box replaces the menu while it asks.
#pragma once

namespace eng {

// "Really? (y/n)" in a small box, while the box asks.
void drawyesnobox();
// The panel: ten save slots, load, save, new, quit, the text speed and subtitles on or off.
void drawbuiltinmenu();

}  // namespace eng
