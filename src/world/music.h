// The two music slots: a new piece loads into the slot not heard and the cross-fade swings
// toward it; the tick's music step (world/audio.h) fades the slots.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Loads music `name` of the music pool into the silent slot and swings the cross-fade to it.
// Streams (wav, mp1/2/3, ogg) start from their beginning; modules (it, xm, s3m, mo3, mod, umx)
// from order `order` (its low 16 bits), with the surround flag when asked. A name that loads
// nothing still swings the cross-fade, so the music heard so far fades out; it becomes the
// current music either way.
void startmusic(const std::string& name, int32_t order, bool surround);

// The music heard fades out into the emptied silent slot; `instant` (a cutscene being skipped)
// frees both slots at once instead.
void stopmusicnow(bool instant);

}  // namespace eng
