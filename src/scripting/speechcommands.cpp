// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/speechcommands.h"

namespace eng::cmd {

void speech(const Cmd& c) { notbuilt(c); }
void offspeech(const Cmd& c) { notbuilt(c); }
void textout(const Cmd& c) { notbuilt(c); }
void textalign(const Cmd& c) { notbuilt(c); }
void bindtext(const Cmd& c) { notbuilt(c); }
void texthide(const Cmd& c) { notbuilt(c); }
void hidealltext(const Cmd& c) { notbuilt(c); }
void showalltext(const Cmd& c) { notbuilt(c); }
void movetext(const Cmd& c) { notbuilt(c); }
void showinfo(const Cmd& c) { notbuilt(c); }
void infotextcolor(const Cmd& c) { notbuilt(c); }
void offtextcolor(const Cmd& c) { notbuilt(c); }
void entertext(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
