// The texts over the game picture: the free screen texts, the text-entry field with its caret,
// the action line, the speech of the characters and of the narrator, and the info line beside the
// cursor.
#pragma once

namespace eng {

// Every shown text line that is bound to no room, at its own place, fade and alignment.
void drawscreentexts();

// The text being typed and its blinking caret.
void drawtextentry();

// The action line: verb and thing under the mouse, or the status text, or the action text. Its
// text goes to `actiontextvar` (the script's [actiontext]) whether or not it is drawn.
void drawactionline();

// The speech over the heads of the characters in the room, the player's last so that it is on top.
void drawspeech();

// The narrator's text, also with subtitles off while it has no voice.
void drawnarrator();

// The name of the thing under the mouse centred above the cursor, kept on screen.
void drawinfoline();

}  // namespace eng
