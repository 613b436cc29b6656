// A fresh engine state for each interpreter test, with the command trace on, and what the
// interpreter's tests add to the shared helpers: reading a source and running it like the tick
// does.
#pragma once

#include <string>

#include "scripting/dispatch.h"
#include "scripting/fetch.h"
#include "state/statenames.h"
#include "support/enginefixture.h"

namespace scripttest {

using testing_support::Lines;

class ScriptTest : public testing_support::EngineTest {
 protected:
  // Every command the source gives until it is exhausted (at most `limit`), not run.
  Lines fetchall(const std::string& source, int index = 4999, int limit = 50) {
    Lines got;
    for (int i = 0; i < limit; ++i) {
      std::string c = eng::getnextcommand(source, index);
      if (c == eng::kSourceEnd) break;
      got.push_back(c);
    }
    return got;
  }

  // Runs the source the way one tick step does: fetch and run until it ends or its wait holds.
  void runsource(const std::string& source, int index = 4999, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      s().alreadyfetched = false;
      s().currentline = eng::getnextcommand(source, index);
      if (s().currentline == eng::kSourceEnd) return;
      eng::runfrom(source, s().currentline);
      if (s().currentline == eng::kSourceEnd || waiting(source)) return;  // ended by break
    }
  }

  bool waiting(const std::string& source) {
    if (source == eng::kSourceMain) return s().mainwait != 0;
    if (source == eng::kSourceLoop1) return s().loop1wait != 0;
    if (source == eng::kSourceLoop2) return s().loop2wait != 0;
    const std::string_view function = eng::kSourceFunction;
    if (source.starts_with(function))
      return s().scriptfunctions[std::stoi(source.substr(function.size()))].warten != 0;
    return false;
  }
};

}  // namespace scripttest
