// The overlays' fades through the tick: the sub room, the verb coin, the built-in menu and the
// dialogue count toward their totals, give their colours with Round half-to-even, are opaque at
// once with a total of 0, and run their end actions when a fade-out reaches 0.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/casename.h"
#include "support/readstate.h"
#include "support/tickfixture.h"

namespace ticktest {
namespace {

using eng::Engine;
using testing_support::NameFrom;

// Rooms 1 "hall" (shown), 2 "map" (the sub room), 3 "coin" (the verb coin); the enter and exit
// blocks name their room.
class OverlayFades : public TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    Engine& st = s();
    st.roomcount = 3;
    const char* names[] = {"hall", "map", "coin"};
    for (int r = 1; r <= 3; ++r) {
      const std::string n = names[r - 1];
      st.rooms[r].name = n;
      st.rooms[r].skript = {"on(enter) entered(" + n + ")", "on(exit) left(" + n + ")"};
    }
  }
  int runs(const std::string& command) {
    int n = 0;
    for (const std::string& t : traced()) n += t == command;
    return n;
  }
};

// ---- One overlay at a time ---------------------------------------------------------------------

// What the renderer takes from one overlay's fade: its colour (ARGB) and its alpha byte.
struct Shown {
  int64_t colour;
  int32_t alpha;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& v, std::ostream* os) {
  *os << "{colour 0x" << std::hex << uint32_t(v.colour) << std::dec << ", alpha " << v.alpha << "}";
}

// The counters and results of one overlay's fade.
struct Overlay {
  const char* name;
  std::function<void(Engine&, int32_t pos, int32_t total, bool in)> set;
  std::function<int32_t(const Engine&)> pos;
  std::function<Shown(const Engine&)> shown;
};

const Overlay kSubroom{"sub room",
                       [](Engine& st, int32_t pos, int32_t total, bool in) {
                         st.subroomfadepos = pos;
                         st.subroomfadetotal = total;
                         st.subroomfadein = in;
                       },
                       [](const Engine& st) { return st.subroomfadepos; },
                       [](const Engine& st) {
                         return Shown{uint32_t(st.subroomcolor), st.subroomalpha};
                       }};
const Overlay kCoin{"verb coin",
                    [](Engine& st, int32_t pos, int32_t total, bool in) {
                      st.coinfadepos = pos;
                      st.coinfadetotal = total;
                      st.coinfadein = in;
                    },
                    [](const Engine& st) { return st.coinfadepos; },
                    [](const Engine& st) {
                      return Shown{uint32_t(st.coinroomcolor), st.coinroomalpha};
                    }};
// The menu's text alpha and its backdrop; its shade is checked apart.
const Overlay kMenu{"menu",
                    [](Engine& st, int32_t pos, int32_t total, bool in) {
                      st.menuopen = true;
                      st.menufadepos = pos;
                      st.menufadetotal = total;
                      st.menufadein = in;
                    },
                    [](const Engine& st) { return st.menufadepos; },
                    [](const Engine& st) {
                      return Shown{uint32_t(st.menualpha), st.menutextalpha};
                    }};
const Overlay kDialogue{"dialogue",
                        [](Engine& st, int32_t pos, int32_t total, bool in) {
                          st.textmode.intextscene = true;
                          st.textmode.notalk = true;
                          st.textmode.phase = 2;  // rows shown: nothing rebuilds them
                          st.textscenefadepos = pos;
                          st.textscenefadetotal = total;
                          st.textscenefadein = in;
                        },
                        [](const Engine& st) { return st.textscenefadepos; },
                        [](const Engine& st) {
                          return Shown{uint32_t(st.textscenecolor), st.textscenealpha};
                        }};

// The tint of an overlay room at alpha a: white, or black for the menu and the dialogue.
int64_t tint(const Overlay& o, int32_t a) {
  const bool room = std::string(o.name) == "sub room" || std::string(o.name) == "verb coin";
  return (int64_t(a) << 24) + (room ? 0xFFFFFF : 0);
}

// One tick from pos - 1 (fading in) or pos + 1 (fading out) to pos of total.
struct Step {
  const char* name;
  int32_t pos;
  int32_t total;
  bool in;
  int32_t alpha;  // Round(255 / total x pos), half to even
};

struct StepCase {
  Overlay overlay;
  Step step;
};

void PrintTo(const Overlay& o, std::ostream* os) { *os << o.name; }
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.overlay.name << ", " << c.step.name; }

class OverlayStep : public OverlayFades, public ::testing::WithParamInterface<StepCase> {};

TEST_P(OverlayStep, MovesOneTickAndShowsTheRoundedAlpha) {
  const auto& [o, c] = GetParam();
  o.set(s(), c.in ? c.pos - 1 : c.pos + 1, c.total, c.in);
  tick();
  EXPECT_EQ(o.pos(s()), c.pos);
  EXPECT_EQ(o.shown(s()), (Shown{tint(o, c.alpha), c.alpha}));
}

const Step kSteps[] = {
    {"in 1 of 2 half up to even 128", 1, 2, true, 128},
    {"in 1 of 6 half down to even 42", 1, 6, true, 42},
    {"in 1 of 10 half up to even 26", 1, 10, true, 26},
    {"in 12 of 25", 12, 25, true, 122},
    {"in to the total", 25, 25, true, 255},
    {"out 5 of 6 half down to even 212", 5, 6, false, 212},
    {"out 1 of 50", 1, 50, false, 5},
};

std::vector<StepCase> stepcases() {
  std::vector<StepCase> out;
  for (const Overlay& o : {kSubroom, kCoin, kMenu, kDialogue})
    for (const Step& st : kSteps) out.push_back({o, st});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayStep, ::testing::ValuesIn(stepcases()),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                           return testing_support::casename(std::string(info.param.overlay.name) +
                                                            " " + info.param.step.name);
                         });

class OverlayAtItsEnds : public OverlayFades, public ::testing::WithParamInterface<Overlay> {};

// A fade-in stays at its total; a fade-out at 0 stays there once its end action has run.
TEST_P(OverlayAtItsEnds, CountersStopAtTheTotalAndAtZero) {
  const Overlay& o = GetParam();
  o.set(s(), 4, 4, true);
  tick(3);
  EXPECT_EQ(o.pos(s()), 4);
  o.set(s(), 0, 4, false);
  tick(3);
  EXPECT_EQ(o.pos(s()), 0);
}

// A total of 0 is no fade: the overlay is opaque at once and nothing divides by it.
TEST_P(OverlayAtItsEnds, TotalZeroIsOpaqueAtOnce) {
  const Overlay& o = GetParam();
  o.set(s(), 0, 0, true);
  tick();
  const bool room = std::string(o.name) == "sub room" || std::string(o.name) == "verb coin";
  EXPECT_EQ(o.shown(s()), (Shown{room ? 0xFFFFFFFF : 0xFF000000, 255}));
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayAtItsEnds,
                         ::testing::Values(kSubroom, kCoin, kMenu, kDialogue),
                         NameFrom<&Overlay::name>{});

// The menu's backdrop is a third of its alpha; with no fade a fixed grey veil.
TEST_F(OverlayFades, MenuShadeIsAThirdOfTheFade) {
  kMenu.set(s(), 6, 7, true);
  tick();
  EXPECT_EQ(s().menutextalpha, 255);
  EXPECT_EQ(uint32_t(s().menushade), 0x55000000u);
  kMenu.set(s(), 0, 2, true);
  tick();
  EXPECT_EQ(s().menutextalpha, 128);
  EXPECT_EQ(uint32_t(s().menushade), 0x2A000000u) << "128 div 3 = 42";
  kMenu.set(s(), 0, 0, true);
  tick();
  EXPECT_EQ(uint32_t(s().menushade), 0x88000000u);
}

// ---- End actions -------------------------------------------------------------------------------

// The sub room opened for 500 ms fades in over 25 ticks and, after return, out over 25; its
// exit block is queued in the tick the fade-out reaches 0 and runs with that tick's scripts.
TEST_F(OverlayFades, SubroomOf500msFadesInAndOutIn25Ticks) {
  eng::docommand("subroom(map;500)");
  std::vector<int> alphas;
  for (int k = 1; k <= 26; ++k) {
    tick();
    alphas.push_back(s().subroomalpha);
  }
  EXPECT_EQ(alphas.front(), 10);
  EXPECT_EQ(alphas[23], 245) << "24 ticks: 244.8";
  EXPECT_EQ(alphas[24], 255);
  EXPECT_EQ(alphas[25], 255);
  EXPECT_EQ(uint32_t(s().subroomcolor), 0xFFFFFFFFu);

  eng::docommand("return");
  tick(24);
  EXPECT_TRUE(s().subroomshown);
  EXPECT_EQ(s().subroomalpha, 10);
  const int64_t last = s().scriptrun.tick + 1;
  tick();
  EXPECT_EQ(testing_support::tickof("realreturn"), last);
  EXPECT_FALSE(s().subroomshown);
  EXPECT_EQ(s().subroomalpha, 0);
  EXPECT_EQ(s().hovername, "jaaaaaaa");
  EXPECT_EQ(testing_support::tickof("left(map)"), last) << "the scripts run later in that tick";
  tick(3);
  EXPECT_EQ(runs("realreturn"), 1) << "a closed sub room is not returned from again";
}

// The overlay fades run before the tick stops for the open menu, so the sub room still closes.
TEST_F(OverlayFades, SubroomClosesWhileTheMenuIsOpen) {
  Engine& st = s();
  kMenu.set(st, 0, 0, true);
  st.subroomshown = true;
  st.subroomindex = 2;
  kSubroom.set(st, 2, 10, false);
  tick();
  EXPECT_EQ(runs("realreturn"), 0);
  tick();
  EXPECT_EQ(runs("realreturn"), 1);
  EXPECT_FALSE(st.subroomshown);
  EXPECT_TRUE(st.menuopen);
  EXPECT_EQ(st.enterexitqueue.size(), 1u) << "the exit block waits for the menu to close";
}

// Each fade-out's end: what it does and what it needs to be due.
struct EndCase {
  const char* name;
  std::function<void(Engine&)> setup;
  std::function<bool(const Engine&)> ended;
  bool expected;
  int realreturns;
  int realcoinreturns;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class OverlayEnd : public OverlayFades, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OverlayEnd, AFadeOutAtZeroRunsItsEndAction) {
  const EndCase& c = GetParam();
  c.setup(s());
  tick();
  EXPECT_EQ(c.ended(s()), c.expected);
  EXPECT_EQ(runs("realreturn"), c.realreturns);
  EXPECT_EQ(runs("realcoinreturn"), c.realcoinreturns);
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, OverlayEnd,
    ::testing::Values(
        EndCase{"coin reaches 0",
                [](Engine& st) {
                  st.coinroomshown = st.coinopen = true;
                  st.coinroomindex = 3;
                  kCoin.set(st, 1, 8, false);
                },
                [](const Engine& st) { return !st.coinroomshown && !st.coinopen; }, true, 0, 1},
        EndCase{"coin not shown", [](Engine& st) { kCoin.set(st, 1, 8, false); },
                [](const Engine& st) { return st.coinfadepos == 0; }, true, 0, 0},
        EndCase{"sub room with total 0 closes at once",
                [](Engine& st) {
                  st.subroomshown = true;
                  st.subroomindex = 2;
                  kSubroom.set(st, 0, 0, false);
                },
                [](const Engine& st) { return !st.subroomshown; }, true, 1, 0},
        EndCase{"sub room still fading in",
                [](Engine& st) {
                  st.subroomshown = true;
                  st.subroomindex = 2;
                  kSubroom.set(st, 0, 5, true);
                },
                [](const Engine& st) { return !st.subroomshown; }, false, 0, 0},
        EndCase{"menu reaches 0", [](Engine& st) { kMenu.set(st, 1, 5, false); },
                [](const Engine& st) { return !st.menuopen; }, true, 0, 0},
        EndCase{"menu on its way out", [](Engine& st) { kMenu.set(st, 2, 5, false); },
                [](const Engine& st) { return !st.menuopen; }, false, 0, 0},
        EndCase{"ending dialogue reaches 0",
                [](Engine& st) {
                  kDialogue.set(st, 1, 5, false);
                  st.textsceneending = true;
                },
                [](const Engine& st) { return !st.textmode.intextscene && !st.textsceneending; },
                true, 0, 0},
        EndCase{"dialogue at 0 not ending", [](Engine& st) { kDialogue.set(st, 1, 5, false); },
                [](const Engine& st) { return !st.textmode.intextscene; }, false, 0, 0},
        EndCase{"no dialogue leaves its counter",
                [](Engine& st) {
                  kDialogue.set(st, 3, 5, false);
                  st.textmode.intextscene = false;
                },
                [](const Engine& st) { return st.textscenefadepos == 3; }, true, 0, 0}),
    NameFrom<&EndCase::name>{});

}  // namespace
}  // namespace ticktest
