// The few drawing steps the scene's units share: plain fills, pictures of the image slots and
// render targets, in game pixels. Each does nothing without a canvas, so the scene's walk (and
// the state it writes back) runs the same with or without one.
#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "render/drawhelpers.h"  // lightbyte, roomlightcolour

namespace eng {

struct Rroom;

inline constexpr plat::Argb kOpaqueBlack = 0xFF000000;
inline constexpr plat::Argb kOpaqueWhite = 0xFFFFFFFF;

// White with the top byte of an "alpha shl 24" value: the colour that draws a pattern at that
// strength. Whatever sits in the low bytes is ignored.
constexpr plat::Argb whitewithalpha(uint32_t alphashl24) {
  return (alphashl24 & 0xFF000000u) | 0xFFFFFFu;
}

// (0, 0, gamewidth, gameheight).
plat::RectF gamearea();

void fillarea(plat::Canvas* c, const plat::RectF& r, plat::Argb colour,
              plat::BlendMode blend = plat::BlendMode::normal);
void fillcorners(plat::Canvas* c, const plat::Quad& q, const plat::Colours4& colours);

// The whole picture of an image slot drawn into `dest`; a free or unknown slot draws nothing.
void drawslot(plat::Canvas* c, int32_t slot, const plat::RectF& dest, plat::Argb colour);
// The whole picture at its own size with its top-left corner at (x, y).
void drawslotat(plat::Canvas* c, int32_t slot, float x, float y, plat::Argb colour);

// Part `source` of a render target drawn into `dest`; target -1 draws nothing.
void drawtarget(plat::Canvas* c, int32_t target, const plat::RectF& source, const plat::RectF& dest,
                plat::Argb colour, plat::BlendMode blend = plat::BlendMode::normal);
// A target's game-sized corner 1:1 over the game area.
void drawtargetover(plat::Canvas* c, int32_t target, plat::Argb colour);

}  // namespace eng
