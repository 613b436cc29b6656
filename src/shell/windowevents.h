// The main window's events, each passed on to its input procedure. Key codes are Windows
// virtual-key codes; Backspace, Enter and Esc arrive both as keys and as the characters 8, 13
// and 27, as the input handlers expect them (the platform's event translation does that).
#pragma once

#include <cstdint>
#include <string>

#include "platform/window.h"

namespace eng {

void FormKeyDown(int32_t key);
void FormKeyPress(char32_t character);
void FormKeyUp(int32_t key);
void FormMouseDown(const std::string& button, uint32_t shift, int32_t x, int32_t y);
void FormMouseMove(uint32_t shift, int32_t x, int32_t y);
void FormMouseUp(const std::string& button, uint32_t shift, int32_t x, int32_t y);
void FormMouseWheelDown();
void FormMouseWheelUp();

// The close decision (state/closing.h): allowed in the game or when a forced close is pending,
// refused while the game loads. True when the window is to close.
bool FormClose();

// Asks the main window to close; an accepted close ends the message loop, which then carries
// out the close's release (shell/shutdown.h). One refused because the game still loads is kept
// and asked again by closeifwaiting, so that one request is enough.
void requestclose();

// Asks again for a close that was refused while the game loaded; accepted once the game plays.
void closeifwaiting();

// Passes one window event on. An engine error ends that event only.
void dispatchwindowevent(const plat::WindowEvent& event);

// Takes every pending window event and passes it on; events held during a loader repaint go
// first. Stops at an accepted close.
void pumpwindowevents();

// Takes the pending window events without passing them on, keeping them for the next pump: a
// repaint from inside a tick keeps the window answering, but no input may run in the middle of
// the tick.
void holdwindowevents();

}  // namespace eng
