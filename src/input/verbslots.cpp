/*
 * Keeps the cursor's verb slots. A slot has a cursor when its first frame in the frame list is a
 * non-empty name, and the wheel steps only through such slots. chooseslot stores the slot in
 * currentbefehl and sets currentverb from that slot's command.
 */
#include "input/verbslots.h"

#include "state/mainvars.h"

namespace eng {

bool slothascursor(int32_t slot) {
  const Rmouse& m = state().mouserec;
  // Each slot owns 25 frames: slot 3 starts at frame 51.
  const int32_t first = (slot - 1) * 25 + 1;
  return m.frame.has(first) && !m.frame.get(first).empty();
}

std::string slotverb(int32_t slot) {
  const Engine& s = state();
  if (slot <= 1 || !s.mouserec.commands.has(slot)) return {};
  const int32_t c = s.mouserec.commands.get(slot);
  // Command value c names entry c - 2 of the command table, so values below 3 carry no verb; c = 5
  // reads entry 3's first field.
  if (c < 3 || !s.commands.has(c - 2)) return {};
  return s.commands.get(c - 2).get(1);
}

int32_t nextslot(int32_t from) {
  for (int32_t k = from + 1; k <= 9; ++k)
    if (k >= 1 && slothascursor(k)) return k;
  // Slot 10 is never reached here: past slot 9 the search wraps to 1.
  return 1;
}

int32_t previousslot(int32_t from) {
  // A slot number from a save game may lie anywhere: the search starts within
  // the slots.
  for (int32_t k = from > 10 ? 10 : from - 1; k >= 1; --k)
    if (slothascursor(k)) return k;
  for (int32_t k = 8; k >= 1; --k)
    if (slothascursor(k)) return k;
  return 1;
}

void chooseslot(int32_t slot) {
  Engine& s = state();
  s.mouserec.currentbefehl = slot;
  s.currentverb = slotverb(slot);
}

}  // namespace eng
