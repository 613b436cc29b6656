// Videos from movie.dat, played over the game through the platform's video player. The tick
// counts `videoticks` down; the commands start and stop.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Plays video `name` (lower case): looked up in the movie pool, unpacked into the scratch folder
// when not there yet, opened and started. Its length in whole seconds, at least 1 for a clip
// shorter than half a second and at most what `videoticks` counts; 0 when nothing plays (not
// in the pool, no player, a file that cannot be played), with the reason in `error`.
int32_t startvideo(const std::string& name, std::string& error);

// Stops and closes the playing video.
void stopvideo();

}  // namespace eng
