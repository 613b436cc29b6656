// Scans over the media pools. The image and sound pool counters run ten above the number of
// names (the loader starts them at 10), so a scan over 1..count also visits ten empty entries,
// and a pool filled to its 15000 names would send it past the table. Every scan stops at the
// pool's capacity.
#pragma once

#include <algorithm>
#include <cstdint>

#include "state/scriptrecords.h"

namespace eng {

// The last entry a scan over a pool with the given counter visits: the counter, at most 15000,
// and 0 for a counter below 1.
constexpr int32_t poolscanend(int32_t poolcount) {
  constexpr auto cap = static_cast<int32_t>(decltype(Rmediaspeicher::name)::cap());
  return std::clamp<int32_t>(poolcount, 0, cap);
}

}  // namespace eng
