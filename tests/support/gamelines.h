// Game files as lines, for the reader tests: a small valid game.001 to game.004 that a test
// changes line by line, and the blocks of game.002 one at a time.
#pragma once

#include <string>
#include <vector>

namespace gamelines {

using Lines = std::vector<std::string>;

// A label of p-1 characters followed by the value, so that the value starts at character p.
std::string at(size_t p, const std::string& value);

// game.001 with the given font lines. The settings line that holds `what` (named as the
// reader's errors name it: "status offset", "verb coin flag" ...) is at index
// settingindex(what, fonts); throws for a name the settings block does not have.
Lines game001(int fonts = 1);
size_t settingindex(const std::string& what, int fonts = 1);
// Index of the first line equal to text; throws when there is none.
size_t indexof(const Lines& lines, const std::string& text);

// game.002 pieces.
Lines cursors();
Lines itemblock(const std::string& name);
Lines objectblock(const std::string& name);
// Animation a's middle is (a, 100 + a).
Lines characterblock(const std::string& name);
// A game font's description (fontdata.00N): `pages` pages of 16 x 16 cells, 14 rows and 16
// columns, every one of the 224 characters 8 wide.
Lines fontdata(int pages);
Lines roomcharblock(const std::string& instance, const std::string& source, const std::string& room,
                    int x, int y, int direction);
struct RoomObj {
  std::string instance, source;
};
Lines roomblock(const std::string& name, const std::string& walkmap = "",
                const std::vector<RoomObj>& objects = {});
// Two lines, the cursors and the blocks.
Lines game002(const std::vector<Lines>& blocks);

// game.003 from blocks of a header and its body.
Lines game003(const std::vector<Lines>& blocks);
// game.004 from languages given as nine lists each; the first is the base language.
struct Language {
  std::string name;
  std::vector<Lines> lists;  // nine
};
Lines game004(const std::vector<Language>& languages);

void append(Lines& to, const Lines& from);
// The lines as the text of a file, each ended by "\n".
std::string text(const Lines& lines);

}  // namespace gamelines
