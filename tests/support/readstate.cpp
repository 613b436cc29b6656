/*
 * Answers a test's questions by scanning the global engine state in a straight line: console lines
 * that hold a text, game integers and booleans looked up by name across each table's lo..hi range,
 * and the tick of a traced command. Every lookup stops at the first match.
 */
#include "support/readstate.h"

#include "state/state.h"

namespace testing_support {

int consolelines(const std::string& text) {
  int n = 0;
  // Counts lines, not occurrences: a line that holds the text twice adds only 1.
  for (const auto& l : eng::state().konsole.liste) n += l.find(text) != std::string::npos;
  return n;
}

const eng::Rgameint& gameint(const std::string& name) {
  // A static empty record lets the function return a reference even when no name matches.
  static const eng::Rgameint none{};
  const auto& ints = eng::state().gameints;
  for (int32_t i = ints.lo(); i <= ints.hi(); ++i)
    if (ints.get(i).name == name) return ints.get(i);
  return none;
}

const eng::RGamebool* gamebool(const std::string& name) {
  const auto& bools = eng::state().gamebools;
  for (int32_t i = bools.lo(); i <= bools.hi(); ++i)
    if (bools.get(i).name == name) return &bools.get(i);
  return nullptr;
}

int64_t tickof(const std::string& command) {
  for (const auto& t : eng::state().scriptrun.trace)
    if (t.command == command) return t.tick;
  return -1;
}

}  // namespace testing_support
