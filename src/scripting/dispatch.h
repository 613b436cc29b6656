// Running one command text: name matching, the cutscene-skip rule and the error boundary.
#pragma once

#include <string_view>

namespace eng {

// How deep commands may start commands (functions starting functions, clicks simulating
// clicks) before the whole operation is given up with one console line.
inline constexpr int kMaxCommandNesting = 64;

// Runs one command ("name(arguments)"; anything after the first ")" is ignored). A text that
// names no command does nothing. An error stops the command where it stands; the outermost
// command of an operation catches it and logs one "¦" console line naming the command, so the
// caller (tick, input, console, loader) goes on with its next command.
void docommand(std::string_view text);

// Runs `command` as coming from `source` ("obj", "obo", "ob2", "ob3", "obf" + slot, "cut",
// "mai"): the running flags (and the function slot) are set around it and put back however it
// ends.
void runfrom(std::string_view source, std::string_view command);

}  // namespace eng
