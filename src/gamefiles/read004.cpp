#include "gamefiles/read004.h"

#include "gamefiles/linereader.h"
#include "state/fields.h"
#include "state/lowercase.h"
#include "state/utf8.h"

namespace eng {

namespace {

using gf::LineReader;

constexpr const char* kLanguagesFile = "game.004";
constexpr const char* kListNames[9] = {"speech",         "voicespeech", "offspeech",
                                       "voiceoffspeech", "showinfo",    "textout",
                                       "setstring",      "row",         "kommandos"};
// Which lists lose their "*NEU*" markers.
constexpr bool kStripped[9] = {true, false, true, false, true, true, true, true, false};

bool isend(const std::string& line) { return line.starts_with("*/*"); }

// Reads the nine lists of one language. Returns the "*/*" line that ended the ninth list, or
// nullptr when the file ended.
const std::string* readlanguage(LineReader& r, LangLists& lang, std::vector<std::string>& notes) {
  for (int k = 0; k < 9; ++k) {
    while (!r.atend() && !isend(r.peek())) lang.lists[k].push_back(r.next("a text"));
    // If the file ends during the ninth list, no note is added, since no list comes after it.
    if (r.atend()) {
      if (k < 8)
        notes.push_back(std::string(kLanguagesFile) + " ends inside the " + kListNames[k] +
                        " list of language '" + lang.name + "'; the lists after it stay empty");
      // A null result ends the caller's loop, so the languages read so far are all there is.
      return nullptr;
    }
    const std::string& end = r.next("the end of a list");
    // The ninth end line is returned so the caller can read the next language's name from it.
    if (k == 8) return &end;
  }
  return nullptr;
}

}  // namespace

void stripneu(LangLists& lang) {
  for (int k = 0; k < 9; ++k) {
    if (!kStripped[k]) continue;
    for (std::string& s : lang.lists[k])
      if (s.starts_with("*NEU*")) s.erase(0, 5);
  }
}

Game004 parsegame004(const std::vector<std::string>& lines) {
  LineReader r(kLanguagesFile, lines);
  Game004 g;
  if (!r.atend()) r.next("line 1");  // an empty file is an empty set of languages
  const std::string* end = readlanguage(r, g.base, g.notes);
  while (end && !r.atend()) {
    // The check runs before each read, so ten further languages are accepted and an eleventh
    // raises.
    if (static_cast<int>(g.languages.size()) == kMaxLanguages)
      r.fail("more than 10 further languages");
    LangLists lang;
    lang.name = fieldof(fromchar(*end, 4), 1);
    end = readlanguage(r, lang, g.notes);
    // A language whose lists ran into the file's end is still kept, with its later lists empty.
    g.languages.push_back(std::move(lang));
  }
  stripneu(g.base);
  for (LangLists& lang : g.languages)
    if (!lang.name.empty()) stripneu(lang);
  return g;
}

}  // namespace eng
