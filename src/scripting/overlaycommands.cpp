// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/overlaycommands.h"

namespace eng::cmd {

void subroom(const Cmd& c) { notbuilt(c); }
void coinsub(const Cmd& c) { notbuilt(c); }
void popupcoin(const Cmd& c) { notbuilt(c); }
void returnsubroom(const Cmd& c) { notbuilt(c); }
void coinreturn(const Cmd& c) { notbuilt(c); }
void realcoinreturn(const Cmd& c) { notbuilt(c); }
void realreturn(const Cmd& c) { notbuilt(c); }
void showinv(const Cmd& c) { notbuilt(c); }
void inv_up(const Cmd& c) { notbuilt(c); }
void inv_down(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
