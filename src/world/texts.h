// Text lines per tick: the frame-sequence animation, text lines, text entry and their fades, and the movement of text lines and room objects.
// Until this unit is built its steps do nothing; the tick already runs them in their places.
#pragma once

namespace eng {

void framesequenceandtexts();  // frame-sequence animation, text lines, text entry, text fades
void movetextsandobjects();  // text-line and room-object movement

}  // namespace eng
