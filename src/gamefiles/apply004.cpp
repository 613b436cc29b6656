/*
 * Copies the nine lists of each parsed language into the engine: the base set into lang, and each
 * further language, with its name, into the 1-based language table.
 */
#include "gamefiles/apply004.h"

#include "state/konsole.h"
#include "state/mainvars.h"

namespace eng {

namespace {

void lists(RLang& to, const LangLists& from) {
  // The position in this array decides which parsed list lands where: fields[k] receives
  // from.lists[k].
  stringlist* fields[9] = {&to.speech,         &to.voicespeech, &to.offspeech,
                           &to.voiceoffspeech, &to.showinfo,    &to.textout,
                           &to.setstring,      &to.row,         &to.kommandos};
  for (int k = 0; k < 9; ++k) *fields[k] = from.lists[k];
}

}  // namespace

void applygame004(const Game004& g) {
  Engine& e = state();
  for (const std::string& note : g.notes) syslog(note);
  lists(e.lang, g.base);
  for (size_t k = 0; k < g.languages.size(); ++k) {
    // Language k of the vector goes to slot k+1.
    RLang& l = e.languages[static_cast<long long>(k) + 1];
    l.name = g.languages[k].name;
    lists(l, g.languages[k]);
  }
}

}  // namespace eng
