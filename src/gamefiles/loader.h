// The game-data loader: turns the game folder into a running game, once per run, inside the
// tick that finds the game state "loading". It reads game.001 to game.005 from game.dat in
// memory, sets the new-game defaults, writes the restart point, unpacks the music and fonts,
// loads the fonts, cursor, menu and item images, draws the effect textures, opens the walk
// sounds and hands over to the loading screen with "loadingdone". Before each step it shows a
// status text and repaints.
//
// A game of another version is refused with the editor's message and a forced close. Any other
// failure (a broken game file, a file that cannot be read) is shown in an error box naming the
// file and the line, followed by the same forced close: the loader never leaves the program
// hanging on the loading screen.
#pragma once

#include "gamefiles/loaderhost.h"

namespace eng {

// The texts of the refusal box.
inline constexpr const char* kRefusalCaption = "Fehler";
inline constexpr const char* kRefusalText =
    "This game was created with an older version of Tavrik and canot be run with this version "
    "of the engine. Please re-create the game with the latest version of Tavrik.";

void readgamedata(LoaderHost& host);

}  // namespace eng
