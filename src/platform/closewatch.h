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

// What a close the watch times began for: the status the program ends with, should the watch
// have to end it, is the one that close would have ended it with.
enum class CloseFor {
  request,      // a close request (a signal, the window's close, a script): status 0
  lostDisplay,  // the display or the window went from under the game: status 1
};

class CloseWatch {
 public:
  virtual ~CloseWatch() = default;
  // The main thread has moved on: a frame begins (the loader repaints through the frame between
  // its steps, so a load moves on as well), or a picture was loaded (a step of the loader may
  // load hundreds).
  virtual void moved() = 0;
  // The game's close begins on the main thread: a close is being carried out, and the program
  // ends soon. The first call counts; a later one changes nothing.
  virtual void closeBegins(CloseFor why) = 0;
  // What an end without the game's close removes, once start-up knows it: the running marker
  // "ichlaufe.txt" in the games folder (it stays while another game of that folder holds its
  // lock, "<games>/<name>/<name>.lock", as the close decides), and the scratch folder with
  // everything in it. Given once; a later call changes nothing.
  virtual void leaves(const std::filesystem::path& games, const std::string& title,
                      const std::filesystem::path& scratch) = 0;
  // The game's close is about to remove them, and to let the game's lock go after that: true when
  // they are the close's to remove, from now on and once (an end without the close removes
  // nothing from here on, as another copy of the game may make them anew once the lock goes;
  // one that comes while the close removes them waits for that, within its own limit); false
  // when an end without the close has taken them already (it removes them, and the program ends
  // in a moment: the close then removes nothing and keeps the game's lock until then,
  // waitIfEnding), or the close took them before. True when nothing was given, or what was given
  // did not fit the watch: the close removes them all the same.
  virtual bool takeLeftovers() = 0;
  // The close that took them has removed them, as far as it could: an end without the close that
  // waits for that goes on.
  virtual void leftoversRemoved() = 0;
  // When an end without the close is under way, the caller waits here until that end has ended
  // the program (it does within its limit), and never returns: whatever the caller would let go
  // on its way out, the game's lock above all, stays held until the program has ended, so that
  // no copy of the game started meanwhile has its files removed by that end. Otherwise it
  // returns at once.
  virtual void waitIfEnding() = 0;
};

}  // namespace plat
