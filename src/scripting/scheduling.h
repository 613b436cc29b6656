// Script scheduling per tick: the dialogue rows, the script timers, the script sources in their
// fixed order with their wait counters, and the moment a clicked action is queued. Commands run
// by one source may change the guards and waits of the sources after it within the same tick.
#pragma once

#include <cstdint>

namespace eng {

// The tick's "dialogue rows" step: the dialogue's speech check and, when due, the building of
// the shown rows.
void dialoguerows();
// The tick's "script timers" step: the 100 script timers, held while a scene runs or the room is
// not fully shown.
void scripttimers();
// The tick's "script sources" step: main script, cutscene, enter/exit queue, functions, action
// queue, minicut end, loop 1, loop 2, the verb reset, the deferred verb and the pending click
// action. The tick runs it in two halves, because a cutscene that ends sets `rehoverdue`, and the
// thing under the mouse is to get its event anew before the sources after the cutscene run.
void scriptsources();
void cutscenesources();  // main script, its wait, the talk check, the cutscene
void queuedsources();    // everything after the cutscene
// The pending click action alone (the end of the "script sources" step).
void pendingclickaction();

// The most commands one source runs within one tick. A script that restarts itself without a
// wait would otherwise hold the tick for ever; past this the source stops for the tick with one
// console line and goes on from there at the next.
inline constexpr int32_t kMaxCommandsPerSource = 10000;

}  // namespace eng
