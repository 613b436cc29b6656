#include "render/fxshapepasses.h"

namespace eng {

// The passes come with the character drawing; until then the frame loop runs them in their
// places and they draw nothing.
void fxcharsdepth0() {}
void fxcharsdepth1() {}
void fxshapemask() {}
void fxmaskapply() {}

}  // namespace eng
