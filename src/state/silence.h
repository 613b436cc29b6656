// What falls silent when a room is left, a cutscene is skipped or a game is loaded: the one place
// that ends speech, so that every caller ends the same things in the same way.
#pragma once

namespace eng {

// Every character falls silent: its line and its text end, and the five speech channels stop
// (a voice of the narrator among them). What a room change does once its fade-out has left the
// screen empty: the narrator's text stays to its end.
void silencecharacters();

// Everything said or heard ends: the characters' lines, the narrator's, the speech channels and
// the ten sound-effect channels. Music and the loop sounds play on. What a skip and a load do.
void silenceall();

}  // namespace eng
