// The cursor's frame animation per tick.
// Until this unit is built its steps do nothing; the tick already runs them in their places.
#pragma once

namespace eng {

void animatecursor();  // the cursor's frame animation

}  // namespace eng
