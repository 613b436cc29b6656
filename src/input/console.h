// The developer console: opened and closed with the developer key in developer mode, it shows
// the console lines, takes a typed line with its history and scrolling, and runs it: a few
// inspections print the state of a room, an object, a character, the running functions, the
// variables and the placed texts, and every other line is a script command.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// The console over the game; the mouse is the game's no more until it closes.
void openconsole();
// Closed with the developer key (`resetpositions`) the history and scroll positions go back to
// the line being typed; closed with Esc they are kept.
void closeconsole(bool resetpositions);

// Page Up and Down, Up and Down through the typed lines, Enter to run the line.
void konsolekey(int32_t key);
// A typed character for the input line; Backspace takes the last one back.
void konsolechar(char32_t character);
// Runs the input line as the console does on Enter.
void runkonsoleline();

// The text without leading and trailing blanks (only blanks: a tab stays).
std::string trimspaces(std::string_view text);

// The inspections: each logs its reply lines for a name as typed.
void inspectroom(const std::string& name);
void inspectobject(const std::string& name);
void inspectcharacter(const std::string& name);
void inspectfunctions();
void inspectvariables();
void inspecttextouts();

}  // namespace eng
