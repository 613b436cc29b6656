// The cursor's frame animation per tick.
#pragma once

namespace eng {

void animatecursor();  // the cursor's frame animation

}  // namespace eng
