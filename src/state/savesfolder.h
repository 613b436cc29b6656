// The saves folder: "saves" in the per-user folder, where the variable files, the slot names and
// the save slots lie. Every part of the engine that reads or writes there asks here, so that
// all of them agree on where it is, and on what to do before start-up has found the user folder:
// nothing, with an error, never a folder relative to wherever the program happens to run.
#pragma once

#include <filesystem>
#include <string_view>

namespace eng {

// The script-saved variables (savestring, savenum) and the names of the menu's ten slots.
inline constexpr const char* kStringsfile = "strings.sav";
inline constexpr const char* kNumsfile = "nums.sav";
inline constexpr const char* kSlotnamesfile = "saves.ini";

// userfolder + "/saves". Raises the file error when the user folder is not known (empty, or
// not a whole path from the root).
std::filesystem::path savesfolder();

// Whether the engine writes a file of this name into the saves folder, a save slot aside: the
// variable files and the slot names.
bool savesfolderfile(std::string_view name);

}  // namespace eng
