// One close of the game at a time. Besides the main thread, the game's close may run on the
// thread that ends a program whose main thread cannot take a close request (it waits on a display
// that does not answer, or in an error box), and from inside an X call or a crash of the graphics
// driver when the display has gone. Whoever releases what the game leaves behind (the writes it
// asked for, the running marker, the scratch folder) holds the guard meanwhile, so that no two
// closes run at once and none runs through the middle of the main thread's own.
#pragma once

namespace plat {

class CloseGuard {
 public:
  virtual ~CloseGuard() = default;
  // Returns once the calling thread holds the guard: at once when nobody else holds it (the
  // calls of one thread nest), else when the holder lets go. A close on another thread ends the
  // program without letting go, so a caller that waits for one never returns.
  virtual void enter() = 0;
  // Lets go of one enter().
  virtual void leave() = 0;
};

// Holds the guard for its scope; nothing without one.
class CloseTurn {
 public:
  explicit CloseTurn(CloseGuard* guard) : guard_(guard) {
    if (guard_) guard_->enter();
  }
  ~CloseTurn() {
    if (guard_) guard_->leave();
  }
  CloseTurn(const CloseTurn&) = delete;
  CloseTurn& operator=(const CloseTurn&) = delete;

 private:
  CloseGuard* guard_;
};

}  // namespace plat
