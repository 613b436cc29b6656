// The graphics device's life: made when the first frame needs it, set up with the system font,
// the loading picture, the hole mask and the render targets, and reported once when it cannot
// start.
#pragma once

namespace plat {
class Canvas;
}

namespace eng {

// Makes the device when there is none yet: true once there is a device or a failed attempt
// (the failure is then at fault and reported by the frame), false when no device can be asked
// for yet.
bool connectdevice();

// The window's new canvas with its image list is registered; the font list and the targets start
// empty, `frameparity` := 0.
void attachcanvas(plat::Canvas& canvas);
// They go: timer disabled, fonts, targets, pictures and canvas freed.
void detachcanvas();
// The window surface the frames are presented on; the canvas keeps its own.
void deviceinit();
// System font, loading picture, hole mask, render targets, description. True when `success`
// came in true and the system font loaded.
bool devicecreate(bool success);
// Empties the frame timer's tick accumulator.
void timerreset();
// The device cannot start: timer off, one message box, then a forced close.
void devicefailed();

// The sample text whose height gives `systemfontheight`.
extern const char* const kFontSample;

}  // namespace eng
