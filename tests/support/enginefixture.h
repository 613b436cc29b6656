// A fresh engine state and an empty service registry for each test of a part of the engine,
// with the command trace on, and the helpers the interpreter's and the tick's tests share:
// scripts put in place, and the game variables, the trace and the console read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/mainvars.h"
#include "support/readstate.h"

namespace testing_support {

using Lines = std::vector<std::string>;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Nothing a test registered may outlive it.
  void TearDown() override;

  eng::Engine& s() { return eng::state(); }

  // A named script in cutscene slot k.
  void script(int k, const std::string& name, Lines lines);
  // Cutscene slot k running from its top.
  void runcutscene(int k, const std::string& name, Lines lines);
  // Function slot d running the given lines `loops` times (-1 for ever).
  void runfunction(int d, Lines lines, int loops = 1);
  // An empty text variable, for scripts that append to it.
  void emptytext(const std::string& name);

  // As in support/readstate.h.
  const eng::Rgameint& gameint(const std::string& name) { return testing_support::gameint(name); }
  // A game variable as text ("" when never set).
  std::string var(const std::string& name);
  // The commands the trace holds, in the order they started.
  Lines traced();
  int consolelines(const std::string& text) { return testing_support::consolelines(text); }
};

}  // namespace testing_support
