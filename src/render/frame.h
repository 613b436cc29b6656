// One frame, built off-screen through the render targets and shown one frame later: paired
// targets alternate by `frameparity`, the build slot being written now and the finished slot
// (written by the previous frame) being presented. The shell's timer event calls drawframe once
// per frame and flips the parity afterwards.
#pragma once

namespace eng {

// Builds the frame (the effect textures when the loader has asked for them, the blend snapshot
// when a room change has asked for it, fx shapes, scene, effect chain, motion-blur snapshot,
// overlay) and presents it. An error while drawing ends that
// frame only; the same error comes back every frame, so it is logged when it changes.
void drawframe();

// The two big passes: the scene into the frame target, the overlay into the overlay target.
void scenepass();
void overlaypass();

// The finished (copyrender) or the building (copyrender2) slot of the frame target drawn 1:1
// over the game area; copyrenderblack first fills the area and a margin with opaque black.
void copyrender();
void copyrender2();
void copyrenderblack();

}  // namespace eng
