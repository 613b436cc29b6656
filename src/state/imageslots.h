// The image slots: the table `images` (slots 1..15100) over the canvas's image list. A slot is
// free while its id is -1. Entries -1 and 0 stay empty, so code that reads the entry of a failed
// lookup (-1) sees a picture of size 0.
//
// Slot keys change only through these functions: they keep the key index (state/imagekeys.h)
// in step with the names. Code that writes `images[k].name` itself must call rebuildimagekeys().
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

inline constexpr int32_t kImageSlots = 15100;

// The lowest slot 1..15100 whose id is -1, or -1 when there is none.
int32_t freeimageslot();

// Loads a picture file into the lowest free slot under the key: the slot, or -1 when the file
// cannot be loaded (the slot stays free) or no slot is free (nothing is loaded; logged once). A
// file that is there but could not be read is not read again: it fails at once.
int32_t addimage(const std::string& key, const std::filesystem::path& file);

// The true size of a picture of the image list, however the device splits it; 0 for an index
// that holds none.
int32_t imagewidth(int32_t index);
int32_t imageheight(int32_t index);

// Frees a slot: its picture leaves the image list, its id becomes -1 and its key is emptied.
void freeimage(int32_t slot);

// Marks every slot 1..15100 free (id -1) without touching names or pictures: the loader's step
// before the first picture is loaded.
void markimageslotsfree();

// Sets a slot's key.
void setimagekey(int32_t slot, const std::string& key);

// The lowest slot whose key is `key`, or -1.
int32_t imageslotofkey(const std::string& key);

// The slot of the picture with key prefix + "_" + name, or -1. With load, a picture not yet in
// a slot is loaded from the scratch folder when the image pool knows its file and the file is
// there (nothing is unpacked here). A key is a prefix ("roo", "tas", "sub", "any", "coi",
// "cha" + instance number, "ite", "par", "mou", "tex", "ani"), "_" and the image name, compared
// exactly.
int32_t imageindex(const std::string& prefix, const std::string& name, bool load);

// Builds the key index anew from the names in the table.
void rebuildimagekeys();

}  // namespace eng
