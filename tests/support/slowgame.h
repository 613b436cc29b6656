// A healthy game whose load takes its time in many short steps, for what watches the main thread
// while it loads.
#pragma once

#include "support/testgame.h"

namespace testing_support {

// Five of the loader's steps load pictures of their own (the mouse cursors, 250 at most, the
// item's, 250 at most, and `each` for the objects of the taskbar, of the verb coin and of the
// any-room overlay), all of side x side pixels (the time goes with the pixels). Its start scene
// counts the ticks into "n" and keeps it with savenum.
TestGame slowloadinggame(int each, int side = 256);

}  // namespace testing_support
