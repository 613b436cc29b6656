// Script text as the reader gets it: comments cut out, and tables of where each "{" and its
// matching "}" lie so an unmet condition can jump over its block.
//
// Positions are byte positions from 1 in the UTF-8 text and lines are counted from 0; the
// braces are ASCII, so the reader walking the same bytes meets them at the same places.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/scriptrecords.h"

namespace eng {

// Removes every "(*" ... "*)" comment in place; a comment may span lines, and "(*)" is a
// whole one. A line left empty becomes six blanks so that line numbers stay put.
void removecomments(std::vector<std::string>& lines);

struct Bracepos {
  int32_t line;    // from 0
  int32_t column;  // from 1
  bool operator==(const Bracepos&) const = default;
};

// The one counting rule for finding the "}" that closes the "{" at open: every character after
// it counts, line ends included, "{" one up and "}" one down; the "}" that brings the count to
// zero closes the block. A block never closed ends just past the end of the last line. The
// script reader and the brace tables both use this, so a cached end always equals a count.
Bracepos matchbrace(const std::vector<std::string>& lines, Bracepos open);
// The same within one text: open and the result are positions from 1; length + 1 when unmatched.
int32_t matchbrace(std::string_view text, int32_t open);

// Every "{" of the main script with its matching "}", in reading order (no limit of entries).
std::vector<Rmainbrace> buildmainbraces(const std::vector<std::string>& lines);
// Every "{" of a loop block text with its matching "}", in reading order.
std::vector<Rloopbrace> buildloopbraces(std::string_view text);

// Removes the comments of one script in place. Kinds: 1 room a, 2 named script (cutscene) a,
// 3 item a, 4 character instance a, 5 object b of room a, 6 the walk-map cell (b, c) of room a;
// arguments a kind does not use are ignored, and any other kind changes nothing.
void scriptlist(int32_t kind, int32_t a, int32_t b, int32_t c);
// Rebuilds `mainbraces` from the main script, entry index of `cutscenes`. Returns false.
bool scriptbraces(int32_t index);
// Rebuilds `loop1braces` (kind 1) or `loop2braces` (kind 2) from a loop block text; any other
// kind changes nothing. Returns false.
bool bracetable(int32_t kind, std::string_view text);

}  // namespace eng
