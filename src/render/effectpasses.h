// The full-screen effect passes the frame runs inside its render-to-target calls: the pattern
// passes drawn once when the loader asks for them, and the chain passes of pixelate, warp-speed
// ghosting, heat shimmer and the underwater wave. The chain passes draw into whatever target is
// current.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace eng {

// The patterns are made on the CPU and written over the whole target in one go (a quarter of a
// million one-pixel quads per pattern would take the loader seconds): grey noise, colour noise,
// and scan lines (opaque black rows 2, 5, 8, ... on transparent).
void noiserender(int32_t target);
void colornoiserender(int32_t target);
void scanlinerender(int32_t target);

// The pixels those passes write into a side × side target.
std::vector<plat::Argb> noisepattern(int32_t side);
std::vector<plat::Argb> colornoisepattern(int32_t side);
std::vector<plat::Argb> scanlinepattern(int32_t side);

void downscalerender();
void jitterrender();
void rowmask();
void doublerender();
void stripemask();
void striperender();

}  // namespace eng
