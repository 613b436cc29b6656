// A fresh engine state in the game, with a registered clock that moves 20 ms a tick: what the
// tick's tests add to the shared helpers.
#pragma once

#include <cstdint>

#include "platform/doubles/fakeclock.h"
#include "platform/registry.h"
#include "shell/tick.h"
#include "state/statenames.h"
#include "scripting/dispatch.h"
#include "support/enginefixture.h"

namespace ticktest {

using testing_support::Lines;

class TickTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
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

  // n ticks, the clock moving 20 ms before each (when `clockmoves`).
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (clockmoves) clock.advance(20);
      eng::processgame();
    }
  }

  plat::FakeClock clock{1000000};
  bool clockmoves = true;
};

}  // namespace ticktest
