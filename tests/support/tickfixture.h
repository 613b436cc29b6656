// A fresh engine state in the game, with a registered clock that moves 20 ms a tick, and the helpers the
// tick tests share: running ticks, putting scripts in place, reading game variables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "shell/tick.h"
#include "state/state.h"
#include "state/statenames.h"

namespace ticktest {

using Lines = std::vector<std::string>;

class TickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    plat::services().clock = &clock;
    eng::Engine& st = s();
    st.gamestate = eng::kIngame;
    st.fadestate = eng::kFadeFull;
    st.currentroom = 1;
    for (int32_t k = 1; k <= 106; ++k) st.cursorcolumns[k] = 1;
    st.maincursor = {0, 1};
    st.pendingwalkto = {-1, -1};
    st.cutmode.position = {0, 1};
  }
  void TearDown() override { plat::resetServices(); }

  eng::Engine& s() { return eng::state(); }

  // n ticks, the clock moving 20 ms before each (when `clockmoves`).
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (clockmoves) clock.advance(20);
      eng::processgame();
    }
  }

  // A named script in cutscene slot k.
  void script(int k, const std::string& name, Lines lines) {
    s().cutscenes[k].name = name;
    s().cutscenes[k].skript = std::move(lines);
  }

  // Cutscene slot k running from its top.
  void runcutscene(int k, const std::string& name, Lines lines) {
    script(k, name, std::move(lines));
    s().cutmode.incutscene = true;
    s().cutmode.name_of_scene = name;
    s().cutmode.position = {0, 1};
  }

  // Function slot d running the given lines `loops` times (-1 for ever).
  void runfunction(int d, Lines lines, int loops = 1) {
    eng::Rfunction& f = s().scriptfunctions[d];
    f.scriptname = "f" + std::to_string(d);
    f.scriptpart = std::move(lines);
    f.loopcount = loops;
  }

  // An empty text variable, for scripts that append to it.
  void emptytext(const std::string& name) { eng::docommand("setstring(" + name + ";)"); }

  // A game variable as text ("" when never set).
  std::string var(const std::string& name) {
    for (int32_t i = 1; i <= 3000; ++i) {
      const eng::Rgameint& v = s().gameints.get(i);
      if (v.name == name) return v.isstring ? v.text : std::to_string(v.wert);
    }
    return "";
  }

  // Console lines containing `text`.
  int consolelines(const std::string& text) {
    int n = 0;
    for (const auto& l : s().konsole.liste) n += l.find(text) != std::string::npos;
    return n;
  }

  plat::FakeClock clock{1000000};
  bool clockmoves = true;
};

}  // namespace ticktest
