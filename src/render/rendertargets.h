// The render targets of the frame loop and the renderers, in runs: each global names the first
// target of a run, the others follow at consecutive indices. Paired runs hold one target per
// frame parity. Targets are as big as the game (not the next power of two), so a tall game fits
// and a small one wastes nothing; the runs that only screen effects use are made the first time
// they are needed.
#pragma once

#include <array>
#include <cstdint>

#include "state/runtime.h"

namespace eng {

// The global that holds a run's first index.
int32_t& targetglobal(targetrun run);

// Width and height of the targets of a run for the current game size.
std::array<int32_t, 2> targetrunsize(targetrun run);

// Number of targets in a run.
int32_t targetrunlength(targetrun run);

// On a new device: every run's global to -1, then the frame and overlay runs made.
void createrendertargets();

// The run's first index, making the run on first use; -1 when it cannot be made (or there is
// no device). Everything that draws into or from a run that effects use goes through here.
int32_t needtargets(targetrun run);

// The target of a pair written during this frame, and the one written during the previous
// frame; -1 for a run that does not exist.
int32_t buildslot(int32_t first);
int32_t finishedslot(int32_t first);

// The build slot of effect pair k (1..4), making the run on first use; -1 without it.
int32_t effectpair(int32_t k);

}  // namespace eng
