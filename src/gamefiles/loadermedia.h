// The loader's media steps: image batches from gfx.dat, the game fonts, the cursor, menu-room
// and item images with the verb-coin bounds, and the walk sounds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "state/worldrecords.h"

namespace plat {
class Archives;
}

namespace eng {

// The archive service the game's files are unpacked with; without one, a FileError saying that
// what (an archive's name) cannot be opened.
plat::Archives& gamearchives(std::string_view what = "the game's archives");

// The folders the loader works in: the game's data folder and the scratch folder.
struct LoaderFolders {
  std::filesystem::path data;
  std::filesystem::path temp;
};

// The image names of every frame of the objects placed in a room (instances with a name), two
// a frame, in frame order.
std::vector<std::string> roomobjectimages(const Rroom& room);

// Unpacks the files of the named images from gfx.dat into the scratch folder (each file once,
// one extraction for the batch) and looks each non-empty name up with loading under prefix.
void imagebatch(const LoaderFolders& f, const std::string& prefix,
                const std::vector<std::string>& names, const std::string& extra = {});

// Unpacking all music, then loading all fonts with their descriptions and pages.
void unpackmusic(const LoaderFolders& f);
void loadfonts(const LoaderFolders& f);

// The images of the cursors, the taskbar room, the verb coin (with its bounds), the dialogue
// background and the "any" room, and the items.
void loadcursorimages(const LoaderFolders& f);
void loadtaskbarimages(const LoaderFolders& f);
void loadcoinimages(const LoaderFolders& f);
void loaddialogueandanyimages(const LoaderFolders& f);
void loaditemimages(const LoaderFolders& f);

// Every character instance's walk sound, unpacked from sfx.dat where needed and opened.
void loadwalksounds(const LoaderFolders& f);

}  // namespace eng
