// The full-screen effect passes the frame runs inside its render-to-target calls: the pattern
// passes drawn once when the loader asks for them, and the chain passes of pixelate, warp-speed
// ghosting, heat shimmer and the underwater wave. Each draws into whatever target is current.
#pragma once

namespace eng {

void noiserender();
void colornoiserender();
void scanlinerender();

void downscalerender();
void jitterrender();
void rowmask();
void doublerender();
void stripemask();
void striperender();

}  // namespace eng
