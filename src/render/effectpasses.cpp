#include "render/effectpasses.h"

namespace eng {

// The passes come with the screen effects; until then the frame loop runs them in their places
// and they draw nothing.
void noiserender() {}
void colornoiserender() {}
void scanlinerender() {}

void downscalerender() {}
void jitterrender() {}
void rowmask() {}
void doublerender() {}
void stripemask() {}
void striperender() {}

}  // namespace eng
