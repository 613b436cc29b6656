// The last pass of a frame: the frame finished in the previous call, stretched into the
// letterboxed view and deformed by zoom, wobbling corners, flip and mirror; then glow copies,
// motion-blur snapshots, the overlay and the black bars, all in window pixels.
#pragma once

namespace eng {

void presentframe();

// Whether presentframe will write every pixel of the window whatever it held: the finished
// frame is opaque, the view covers the window up to the black bars, and the picture covers the
// view (no wobbling corners, zoom-out, flip or mirror). The window pass may then be drawn straight
// to the screen. Asked before the frame's passes run; nothing they draw changes the answer.
bool presentdrawseverypixel();

}  // namespace eng
