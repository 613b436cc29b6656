// How the tick holds its script sources: a cutscene does not go on while someone speaks, and
// loop 2 with the loop2-style functions pauses while a cutscene, a dialogue, a double-click
// action, the menu room or the text entry is active; all but the text entry (and an empty
// room for loop 2) also send them back to their top, so they start afresh afterwards.
#include <functional>

#include "support/tickfixture.h"

namespace ticktest {
namespace {

using eng::Engine;

// ---- The cutscene holds while someone speaks -------------------------------------------------

struct TalkCase {
  const char* name;
  std::function<void(Engine&, int32_t time)> speak;
  bool holds;
};

void PrintTo(const TalkCase& c, std::ostream* os) { *os << c.name; }

class CutsceneTalk : public TickTest, public ::testing::WithParamInterface<TalkCase> {};

TEST_P(CutsceneTalk, GoesOnOnlyWhenNobodySpeaks) {
  const TalkCase& c = GetParam();
  emptytext("c");
  runcutscene(1, "intro", {"setstring(c;[c]x)"});
  c.speak(s(), 10);  // outlasts the ticks below
  tick(3);
  EXPECT_EQ(var("c"), c.holds ? "" : "x");
  EXPECT_EQ(s().cutmode.notalk, !c.holds);
  EXPECT_EQ(s().cutmode.incutscene, c.holds);
  c.speak(s(), 0);
  tick();
  EXPECT_EQ(var("c"), "x");
  EXPECT_FALSE(s().cutmode.incutscene);
}

INSTANTIATE_TEST_SUITE_P(
    Tick, CutsceneTalk,
    ::testing::Values(
        TalkCase{"nobody", [](Engine&, int32_t) {}, false},
        TalkCase{"character", [](Engine& s, int32_t t) { s.roomchars[4].speaktime = t; }, true},
        TalkCase{"lastcharacterofthepass",
                 [](Engine& s, int32_t t) { s.roomchars[127].speaktime = t; }, true},
        TalkCase{"offscreenvoice", [](Engine& s, int32_t t) { s.offspeechtime = t; }, true},
        TalkCase{"instancebeyondthepass",
                 [](Engine& s, int32_t t) { s.roomchars[128].speaktime = t; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, MinicutIsNotHeldBySpeech) {
  emptytext("c");
  s().cutmode.incutscene = true;
  s().cutmode.fakecut = true;
  s().roomchars[4].speaktime = 2;
  s().actionqueue = {"setstring(c;[c]x)"};
  tick();
  EXPECT_EQ(var("c"), "x") << "its action queue runs on";
}

// ---- Loop 2 and the loop2-style functions pause and rewind -----------------------------------

struct PauseCase {
  const char* name;
  std::function<void(Engine&, bool on)> set;  // called before every tick
  const char* loop2;                          // what loop 2 has written once the pause is over
  const char* function;  // the same for a loop2-style function; null: it never paused
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class Pause : public TickTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pause, HoldsAndSendsBackToTheTopAsItsCauseSays) {
  const PauseCase& c = GetParam();
  emptytext("l");
  emptytext("f");
  s().loop2queue = {"setstring(l;[l]a) wait(0.1) setstring(l;[l]b)"};
  runfunction(1, {"setstring(f;[f]a) wait(0.1) setstring(f;[f]b)"}, -1);
  s().scriptfunctions[1].loop2style = true;
  c.set(s(), false);
  tick();
  ASSERT_EQ(var("l"), "a");
  ASSERT_EQ(var("f"), "a");
  for (int n = 0; n < 8; ++n) {
    c.set(s(), true);
    tick();
  }
  EXPECT_EQ(var("l"), "a") << "paused";
  if (c.function) {
    EXPECT_EQ(var("f"), "a") << "paused";
  }
  c.set(s(), false);
  tick();
  EXPECT_EQ(var("l"), c.loop2);
  if (c.function) {
    EXPECT_EQ(var("f"), c.function);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tick, Pause,
    ::testing::Values(
        PauseCase{"cutscene",
                  [](Engine& s, bool on) {
                    s.cutscenes[2].name = "intro";
                    s.cutscenes[2].skript = {"wait(100)"};
                    s.cutmode.name_of_scene = "intro";
                    s.cutmode.incutscene = on;
                  },
                  "aa", "aa"},
        PauseCase{"dialogue",
                  [](Engine& s, bool on) {
                    s.cutscenes[3].name = "talk";
                    s.cutscenes[3].skript = {"level(1){ row(1;Hi;true){} }"};
                    s.textmode.name_of_scene = "talk";
                    s.textmode.currentlevel = 1;
                    if (on && !s.textmode.intextscene) {
                      for (auto& level : s.textmode.rows[3]) level.fill(255);
                      s.textmode.phase = 1;
                    }
                    s.textmode.intextscene = on;
                  },
                  "aa", "aa"},
        PauseCase{"doubleclick", [](Engine& s, bool on) { s.doubleclickrun = on; }, "aa", "aa"},
        PauseCase{"menuroom", [](Engine& s, bool on) { s.menuroomopen = on; }, "aa", "aa"},
        // The text entry and an empty room only hold: the source goes on where it stood.
        PauseCase{"textentry", [](Engine& s, bool on) { s.entertext.active = on; }, "ab", "ab"},
        PauseCase{"emptyroom", [](Engine& s, bool on) { s.fadestate = on ? "leer" : "voll"; }, "ab",
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ticktest
