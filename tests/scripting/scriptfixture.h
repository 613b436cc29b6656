// A fresh engine state for each interpreter test, with the command trace on, and the few
// helpers the tests share: putting scripts in place and running a source like the tick does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting/dispatch.h"
#include "scripting/fetch.h"
#include "state/mainvars.h"
#include "state/state.h"
#include "state/statenames.h"

namespace scripttest {

using Lines = std::vector<std::string>;

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    eng::state().scriptrun.tracing = true;
  }
  eng::Engine& s() { return eng::state(); }

  // Puts a named script in cutscene slot k.
  void script(int k, const std::string& name, Lines lines) {
    s().cutscenes[k].name = name;
    s().cutscenes[k].skript = std::move(lines);
  }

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

  // The commands the trace holds, in the order they started.
  Lines traced() {
    Lines out;
    for (const auto& t : s().scriptrun.trace) out.push_back(t.command);
    return out;
  }

  // Console lines containing `text`.
  int consolelines(const std::string& text) {
    int n = 0;
    for (const auto& l : s().konsole.liste) n += l.find(text) != std::string::npos;
    return n;
  }
};

}  // namespace scripttest
