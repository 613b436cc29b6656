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
// Heat shimmer from one copy of the frame: heatcopy copies the rows of bands 1 and 2 of the frame
// being built into effect pair 1 (its other rows stay clear); heatrender draws each run of band-1
// rows from there back over the frame moved right by 0.7 pixel, then each run of band-2 rows
// moved by 1.4 pixels. Rows of band 0 are neither copied nor drawn, so the shimmer costs what
// its bands cover rather than four full-screen fills.
void heatcopy();
void heatrender();
void stripemask();
void striperender();

}  // namespace eng
