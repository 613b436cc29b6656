// Opening sounds on demand: a name of the sound pool becomes an open, stopped stream in one of
// three channel sets, the file unpacked from sfx.dat into the scratch folder the first time.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Where loadsound puts the stream it opens.
inline constexpr int32_t kEffectSound = -1;  // the effect history, entry 2 (newest)
// 0..9: the next speech channel of the ring (speechslot advances first).
// 11 and above: the next loop channel of the ring (loopslot advances first, the name is kept).
// 10, or below -1: only unpacked.

// The file name ("name.ext", extension lower-cased) of a sound pool entry named `sound`,
// compared as stored over entries 1..soundpoolcount; empty when the pool has no such name or
// the name is no plain file name.
std::string soundfilename(const std::string& sound);

// Unpacks `file` from sfx.dat into the scratch folder unless it is there already; true when the
// file is there afterwards.
bool unpacksound(const std::string& file);

// Opens `sound` (a lower-cased name) as described above, at the rate the timer speed asks
// for. Nothing changes when the name is not in the pool or its file cannot be had; a file the
// sound layer cannot open still takes its slot, with handle 0. Returns the handle opened (0 when
// none).
uint32_t loadsound(const std::string& sound, int32_t speaknum);

// Frees the effect streams that left the history once they have stopped sounding.
void freeretiredsounds();

}  // namespace eng
