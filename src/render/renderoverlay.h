// The overlay of one frame: taskbar, overlay rooms, dialogue rows, texts, speech, menus, cursor,
// console; drawn into the overlay target the frame loop has bound.
#pragma once

namespace eng {

void renderoverlay();

}  // namespace eng
