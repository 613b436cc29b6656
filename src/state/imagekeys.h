// The key index of the image slots: for each key, the slots whose name is that key. The
// renderers look pictures up by key several times per drawn thing in every frame, and a scan of
// 15100 names each time costs more than the drawing; the index gives the lowest slot at once,
// the slot the scan would have found first.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace eng {

// The prefix of the current room's pictures (its main and parallax pictures and its objects'
// frames): loaded when the room is loaded, freed when it has faded out.
inline constexpr const char* kRoomImagePrefix = "roo";

struct Rimagekeys {
  std::unordered_map<std::string, std::set<int32_t>> slots;
  bool fullwarned = false;             // "no free image slot" was logged
  std::set<std::string> badfilenames;  // pool names that are no plain file name, logged once
  // Picture files that are there but the image list could not read: they fail at once from then
  // on, so a lookup made every frame does not decode them every frame.
  std::set<std::string> undecodable;
};

}  // namespace eng
