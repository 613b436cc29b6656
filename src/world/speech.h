// How long a spoken line stays and the voice that goes with it.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// The fading of font slot `font`; 0 for a slot outside the font table.
int32_t fontfading(int32_t font);

// A line with a voice of `seconds`: Round(seconds x 50) + 2 x fading + 15 ticks.
int32_t voicedtime(double seconds, int32_t fading);
// A line without a voice: 2 x fading + text speed x characters + 50 ticks, counting the
// characters the player sees, not bytes.
int32_t unvoicedtime(const std::string& text, int32_t fading);

// Starts voice `voice` (lower-cased) in the next speech channel at the speech volume and
// returns the line's time; `lastslot` is the speaker's channel of its previous voice, stopped
// here and then set to the new one. -1, and nothing plays, when the line has no voice: an
// empty name, "dontwait", a name not in the sound pool, or a file that cannot be had or
// decoded (such a line is timed by its text instead of by another line's voice).
int32_t startvoice(const std::string& voice, int32_t fading, int32_t& lastslot);

}  // namespace eng
