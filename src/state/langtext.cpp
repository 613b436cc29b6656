/*
 * Resolves text ids, "|#" and a number, against the current language's list of the named kind,
 * found through a table of member pointers.
 */
#include "state/langtext.h"

#include "state/errors.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

struct Kind {
  std::string_view name;
  stringlist RLang::*list;
};

constexpr Kind kinds[] = {
    {"speech", &RLang::speech},       {"voicespeech", &RLang::voicespeech},
    {"offspeech", &RLang::offspeech}, {"voiceoffspeech", &RLang::voiceoffspeech},
    {"showinfo", &RLang::showinfo},   {"textout", &RLang::textout},
    {"setstring", &RLang::setstring}, {"row", &RLang::row},
};

// Language 0 is the engine's own lang; any other number reads the languages table.
const RLang& currentlang(const Engine& e) {
  return e.currentlanguage == 0 ? e.lang : e.languages.get(e.currentlanguage);
}

}  // namespace

std::string langtext(std::string_view text, std::string_view kind) {
  if (text.substr(0, 2) != "|#") return std::string(text);
  // Up to five characters after "|#" make the number: "|#12" gives 12.
  int32_t number = strtoint(text.substr(2, 5));
  for (const Kind& k : kinds) {
    if (k.name != kind) continue;
    const stringlist& list = currentlang(state()).*k.list;
    // A number outside the list raises through listindexerror with the valid bounds 0 to size - 1.
    if (number < 0 || number >= static_cast<int32_t>(list.size()))
      listindexerror(k.name.data(), number, 0, static_cast<long long>(list.size()) - 1);
    return list[static_cast<std::size_t>(number)];
  }
  return std::string(text);
}

std::string rowtext(std::string_view text) { return langtext(text, "row"); }

}  // namespace eng
