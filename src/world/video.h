// Videos from movie.dat, played over the game through the platform's video player. The tick
// counts `videoticks` down; the commands start and stop.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Plays video `name` (lower case): looked up in the movie pool, unpacked into the scratch folder
// when not there yet, opened and started. Its length as wholevideoseconds gives it; 0 when
// nothing plays (not in the pool, no player, a file that cannot be played), with the reason in
// `error`.
int32_t startvideo(const std::string& name, std::string& error);

// A video's length in seconds as whole seconds, rounded up (a length a millisecond over a whole
// second is that second), at least 1 and at most what `videoticks` counts.
int32_t wholevideoseconds(double length);

// Stops and closes the playing video.
void stopvideo();

}  // namespace eng
