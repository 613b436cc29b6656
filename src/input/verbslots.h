// The cursor's verb slots: 10 slots, slot 1 walking; the right button and the
// wheel step through the slots that have a cursor.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Slot s (1..10) has a cursor: its first frame is named.
bool slothascursor(int32_t slot);

// The verb of slot s: empty (walking) for slot 1 and for a slot whose command
// has no verb.
std::string slotverb(int32_t slot);

// The next slot with a cursor after `from`, up to slot 9; slot 1 when there is
// none.
int32_t nextslot(int32_t from);

// The nearest slot with a cursor below `from`; else the nearest from slot 8
// downward; else 1.
int32_t previousslot(int32_t from);

// Makes slot s the current one, with its verb.
void chooseslot(int32_t slot);

}  // namespace eng
