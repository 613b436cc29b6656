// The last pass of a frame: the frame finished in the previous call, stretched into the
// letterboxed view and deformed by zoom, wobbling corners, flip and mirror; then glow copies,
// motion-blur snapshots, the overlay and the black bars, all in window pixels.
#pragma once

namespace eng {

void presentframe();

}  // namespace eng
