// The loader's media steps: image batches from gfx.dat, the game fonts, the cursor, menu-room
// and item images with the verb-coin bounds, and the walk sounds.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gamefiles/loaderhost.h"

namespace eng {

// The folders the loader works in: the game's data folder and the scratch folder.
struct LoaderFolders {
  std::filesystem::path data;
  std::filesystem::path temp;
};

// Unpacks the files of the named images from gfx.dat into the scratch folder (each file once,
// one extraction for the batch) and looks each non-empty name up with loading under prefix.
void imagebatch(LoaderHost& host, const LoaderFolders& f, const std::string& prefix,
                const std::vector<std::string>& names, const std::string& extra = {});

// Steps 11 and 12: all music, then all fonts with their descriptions and pages.
void unpackmusic(LoaderHost& host, const LoaderFolders& f);
void loadfonts(LoaderHost& host, const LoaderFolders& f);

// Steps 13 to 17.
void loadcursorimages(LoaderHost& host, const LoaderFolders& f);
void loadtaskbarimages(LoaderHost& host, const LoaderFolders& f);
void loadcoinimages(LoaderHost& host, const LoaderFolders& f);
void loaddialogueandanyimages(LoaderHost& host, const LoaderFolders& f);
void loaditemimages(LoaderHost& host, const LoaderFolders& f);

// Step 19.
void loadwalksounds(LoaderHost& host, const LoaderFolders& f);

}  // namespace eng
