// Speech and text-line commands: characters speaking, the on-screen text lines, the info
// text and typed-in text.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void speech(const Cmd& c);
void offspeech(const Cmd& c);
void textout(const Cmd& c);
void textalign(const Cmd& c);
void bindtext(const Cmd& c);
void texthide(const Cmd& c);
void hidealltext(const Cmd& c);
void showalltext(const Cmd& c);
void movetext(const Cmd& c);
void showinfo(const Cmd& c);
void infotextcolor(const Cmd& c);
void offtextcolor(const Cmd& c);
void entertext(const Cmd& c);

}  // namespace eng::cmd
