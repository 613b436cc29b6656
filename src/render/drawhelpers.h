// What the drawing of room objects, particles and characters shares: the frame-image slot cache
// and the light colours.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace eng {

struct Rroom;

// The slot to draw a frame image from, given the slot cached in the frame record. The cache is
// trusted only while its slot still holds the key prefix + "_" + name: a definition is shared by
// instances and roles with different prefixes, and slots are reused after a room unloads, so a
// stale number would draw another picture. Otherwise the picture is looked up again (never
// loaded). -1 when it is not there. The caller stores the result back into the frame.
int32_t frameimageslot(int32_t cached, const std::string& prefix, const std::string& name);

// The whole picture of a slot at its own size with its top-left corner at (x, y). Nothing for a
// slot without a picture.
void drawimageat(plat::Canvas& canvas, int32_t slot, float x, float y, plat::Argb colour,
                 plat::BlendMode blend);

// A light value as a colour channel. Lights are bytes, but scripts may write more or less: a
// light beyond full stays full and one below dark stays dark, never wrapping round.
constexpr uint32_t lightbyte(int32_t v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// The low byte of a light, which is what an object's own light bytes stand for in the
// overlay rooms' colours.
constexpr uint32_t lowbyte(int32_t v) { return uint32_t(v) & 0xFF; }

// Round(a / 255 × b / 255 × 255) of two light bytes: one light seen under another.
uint32_t mixlight(int32_t a, int32_t b);

// A room's light as an opaque colour.
plat::Argb roomlightcolour(const Rroom& room);

// The room on screen; an empty room while there is none.
const Rroom& shownroom();

}  // namespace eng
