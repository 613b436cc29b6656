// The editor link: while a game runs, the editor that made it can close it and
// replace one of its scripts live, through two files it drops into the program
// folder. Once a second the tick looks for both: "twowhales" (its content
// ignored) closes the game, "updatescript.txt" replaces a script. Line 1 of the
// update names the target by a kind code and position-read fields; the rest is
// the new script. A running reader keeps its line and column in the new text.
//
// The link is off unless the player turns it on ("EditorLink = 1" in
// config.cfg), and it stays inert while the program folder is not this user's
// alone (anyone who can write there could steer the game). A file is read only
// when it is a regular file of at most 1 MiB, reached without following a
// symbolic link. Every update file is deleted once looked at, whether it was
// applied, named nothing, or was bad (logged), so nothing is applied twice.
#pragma once

#include <string>
#include <vector>

namespace eng {

// The close file and the script-update file; the tick calls it once a second.
void editorlink();

// Applies the lines of an update file (already decoded) to its target: the
// console line of its kind code, then the new script, pre-processed as the
// loader does; an update of the main script rebuilds its brace table. True when
// a target was updated; a line 1 that names nothing or holds a bad number or
// index changes nothing (with a console line for the latter).
bool applyscriptupdate(const std::vector<std::string>& lines);

}  // namespace eng
