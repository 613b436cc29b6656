// The program's close watch, as the engine sees it. A close signal asks for the game's close,
// which the main thread carries out between frames (once the game plays, when it came while the
// game loads). A main thread that cannot get there (it waits on a display that does not answer,
// on an error box, on a full stderr pipe, or runs one tick that does not end) would keep the
// program running for ever. The watch, on a thread of its own, then ends the program itself,
// without the game's code and without touching the main thread (platform/sdl/closesignals.h).
// For that the engine tells it how far the main thread has got, when the game's close begins,
// and what the close removes.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

class CloseWatch {
 public:
  virtual ~CloseWatch() = default;
  // The main thread has moved on: a frame begins (the loader repaints through the frame between
  // its steps, so a load moves on as well), or a picture was loaded (a step of the loader may
  // load hundreds).
  virtual void moved() = 0;
  // The game's close begins on the main thread: a close request is being carried out, and the
  // program ends soon.
  virtual void closeBegins() = 0;
  // What an end without the game's close removes, once start-up knows it: the running marker
  // "ichlaufe.txt" in the games folder (it stays while another game of that folder holds its
  // lock, "<games>/<name>/<name>.lock", as the close decides), and the scratch folder with
  // everything in it. Given once; a later call changes nothing.
  virtual void leaves(const std::filesystem::path& games, const std::string& title,
                      const std::filesystem::path& scratch) = 0;
  // The game's close has removed them and lets the game's lock go next: from now on another copy
  // of the game may make them anew, and an end removes nothing.
  virtual void removed() = 0;
};

}  // namespace plat
