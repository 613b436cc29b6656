// The languages file, game.004 (optional): the base language's nine text lists, then further
// languages, each named on the "*/*" line before its lists. parsegame004 reads the file into
// plain lists and strips the "*NEU*" markers of untranslated texts; applygame004 (apply004.h)
// puts the lists into the language tables.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace eng {

inline constexpr int kMaxLanguages = 10;

// The nine lists in file order: speech, voicespeech, offspeech, voiceoffspeech, showinfo,
// textout, setstring, row, kommandos.
struct LangLists {
  std::string name;
  std::array<std::vector<std::string>, 9> lists;
};

struct Game004 {
  LangLists base;
  std::vector<LangLists> languages;  // at most 10
  std::vector<std::string> notes;
};

Game004 parsegame004(const std::vector<std::string>& lines);

// Removes the marker "*NEU*" from the start of every entry of the lists a player reads
// (speech, offspeech, showinfo, textout, setstring, row); voiced lists and verbs stay as read.
void stripneu(LangLists& lang);

}  // namespace eng
